# The machines that `boot` knows. Each function machine_NAME adds its arguments to the array `qemu`, and may leave files
# for them in the working directory. Every machine costs a boot, so add to the standard one where that will do.
#
# They have the same hardware (see add_hardware) and differ in their SMBIOS table, and so in where slot numbers are:
#
#   machine      SMBIOS table                  says ACPI   slot numbers from   slot of 02:07.0
#   standard     outside the firmware area     yes         SMBIOS              11, that of the bridge 01:05.0
#   acpi_slots   outside the firmware area     yes         _SUN in the DSDT    7
#   legacy       inside the firmware area      no          "$PIR"              2, that of the bridge 00:03.0
#
# To look around in one: tests/guest/boot --machine legacy sh -c 'dmidecode; lspci -tv; ipmitool sdr elist all'

machine_standard() {
    add_hardware
    add_identity
    add_bios "01" # ACPI
    add_management_structures
    #                  name type width usage length id   features segment bus device and function
    structure 9 0x0900 "01  06   05    04    04     0b00 04 01    0000    01  28" "PCI Slot 11"
    structure 9 0x0901 "01  a5   0b    04    04     0c00 04 01    0000    03  00" "PCI-E Slot 12"
    structure 9 0x0902 "01  a5   0d    03    04     0d00 04 01    0000    04  00" "PCI-E Slot 13"
}

machine_acpi_slots() {
    add_hardware
    add_identity
    add_bios "01" # ACPI
    add_management_structures
    add_slot_without_address
}

# The firmware keeps a table in its own area only up to 600 bytes. This one has some 460.
machine_legacy() {
    add_hardware
    add_bios "00"
    qemu+=(-smbios "type=1,manufacturer=Larkspur,product=LS 100,version=1,serial=LS100-7"
        -smbios "type=3,manufacturer=Larkspur,version=1" -smbios "type=4,manufacturer=Quillon,version=Q4")
    add_slot_without_address
}

add_hardware() {
    # Two sockets of two cores. 512 MiB of memory from address 0, and 512 MiB at 0x100000000-0x11fffffff.
    qemu+=(-machine q35,smbios-entry-point-type=32,max-ram-below-4g=512M -m 1024
        -cpu Nehalem -smp 4,sockets=2,cores=2)

    # The CMOS clock starts here at power-on.
    qemu+=(-rtc base=2031-05-17T12:00:00,clock=vm)

    # ttyS0 (0x3f8, interrupt 4) is the kernel's console. ttyS1 (0x2f8, interrupt 3) is free, and leads nowhere.
    qemu+=(-serial null)

    # No driver is bound to these functions:
    #   00:03.0 bridge - 01:05.0 bridge - 02:07.0 network controller 8086:100e, with a memory and an I/O range
    #                                   - 02:07.1 test device 1b36:0005
    #   00:04.0 root port - 03:00.0 USB controller 1b36:000d, with a 64-bit range
    #   00:05.0 root port, with nothing on its bus 4
    #   00:1f.3 the chipset's SMBus host at port 0x700, with eight writable EEPROMs at the addresses 0xa0-0xae
    qemu+=(-device pci-bridge,id=outer,addr=03.0,chassis_nr=1,shpc=off
        -device pci-bridge,id=inner,bus=outer,addr=05.0,chassis_nr=2,shpc=off
        -device e1000,bus=inner,addr=07.0,multifunction=on,romfile=
        -device pci-testdev,bus=inner,addr=07.1
        -device pcie-root-port,id=express,addr=04.0,chassis=3,slot=12
        -device qemu-xhci,bus=express
        -device pcie-root-port,addr=05.0,chassis=3,slot=13)

    # The BMC is /dev/ipmi0, and brings its own SMBIOS structure of type 38 (KCS at port 0xca2). Its event log starts
    # empty; `ipmitool raw 0x0a 0x44` with 16 bytes adds to it.
    sensor_repository >sensors
    qemu+=(-device ipmi-bmc-sim,id=bmc,sdrfile=sensors -device isa-ipmi-kcs,bmc=bmc)
}

# The emulator has readings only for compact records with a number below 20. For a full record it answers 0xcb.
sensor_repository() {
    #               number entity instance type event type
    compact_sensor  01     03     01       07   6f         "CPU 1 Status"
    compact_sensor  02     03     02       07   6f         "CPU 2 Status"
    compact_sensor  03     0a     01       08   6f         "Power Supply 1"
    compact_sensor  04     20     01       0c   6f         "Memory"
    compact_sensor  05     17     01       05   6f         "Intrusion"
    compact_sensor  06     1d     01       04   0a         "Fan 1"
    #               number entity instance type unit
    full_sensor     07     37     01       01   01 "Inlet Temp"
    full_sensor     08     1d     02       04   12 "Fan 2"
    # Not a sensor: the locator of the controller itself.
    sensor_record 12 "20 00 00 07 000000 06 01 00" "Larkspur BMC"
}

add_identity() {
    qemu+=(-smbios "type=1,manufacturer=Larkspur Systems,product=Larkspur LS 240,version=Mark 2,serial=LS240-004711"
        -smbios "type=1,sku=LS240-B21,family=Larkspur LS,uuid=01234567-89ab-cdef-0123-456789abcdef"
        -smbios "type=2,manufacturer=Larkspur Systems,product=07A4h,version=B1,serial=BRD-000815"
        -smbios "type=3,manufacturer=Larkspur Systems,version=2U,serial=CHS-001234,asset=Asset 42"
        -smbios "type=4,manufacturer=Quillon,version=Quillon Q4 2400,max-speed=3200,current-speed=2400"
        -smbios "type=11,value=Product ID: 470065-B21"
        -smbios "type=17,manufacturer=Marrow Memory,serial=MM-0099,part=MM1G-1333,speed=1333")
}

# add_bios FIRST_EXTENSION_BYTE
add_bios() {
    #                  vendor version segment date size characteristics  extensions release controller
    structure 0 0x0000 "01    02      00e8    03   0f   8008000000000000 $1 04      02 07   ff ff" \
        "Larkspur" "L24" "03/14/2030"
}

add_management_structures() {
    # A temperature probe:  name place and status, maximum minimum resolution tolerance accuracy OEM nominal
    structure 28 0x1c00 "01 63 b603 3200 e803 0a00 6400 00000000 c201" "CPU 1 Temperature"
    # The maker's own: the server system id, and the rack locator.
    structure 195 0xc300 "01" '$0E1107A4'
    structure 204 0xcc00 "01 02 03 04 10 02" "Rack 7" "Enclosure C" "LE 16" "Bay 5"
}

# A slot as firmware older than SMBIOS 2.6 describes it, which makes the table useless for slot numbers.
add_slot_without_address() {
    structure 9 0x0900 "01 06 05 04 04 0b00 04 01" "Slot"
}

# bytes HEX writes the bytes that the digits spell. Blanks between them are for the reader.
bytes() {
    printf '%b' "$(sed 's/ //g; s/../\\x&/g' <<<"$1")"
}

byte_count() {
    local digits=${1// /}
    echo $((${#digits} / 2))
}

# structure TYPE HANDLE HEX [STRING...] adds an SMBIOS structure. HEX is what follows its four-byte header.
structure() {
    local type=$1 handle=$2 body=$3
    shift 3
    {
        bytes "$(printf '%02x' "$type" $((4 + $(byte_count "$body"))) $((handle & 255)) $((handle >> 8))) $body"
        printf '%s\0' "${@:-}" ""
    } >"structure-$handle"
    qemu+=(-smbios "file=structure-$handle")
}

# sensor_record TYPE HEX NAME. HEX is what lies between the header and the name. The emulator numbers the records.
sensor_record() {
    local type=$1 body=$2 name=$3
    bytes "0000 51 $type $(printf '%02x' $(($(byte_count "$body") + 1 + ${#name}))) $body"
    bytes "$(printf '%02x' $((0xc0 + ${#name})))"
    printf '%s' "$name"
}

# compact_sensor NUMBER ENTITY INSTANCE TYPE EVENT_TYPE NAME
compact_sensor() {
    #                owner number entity start-up type  event masks    units    sharing hysteresis reserved
    sensor_record 02 "2000 $1     $2 $3  63 40    $4 $5 ff00 ff00 ff00 c0 00 00 0100    0000       00000000" "$6"
}

# full_sensor NUMBER ENTITY INSTANCE TYPE UNIT NAME: a threshold sensor whose raw value is its reading.
full_sensor() {
    local key="2000 $1 $2 $3 7f 68 $4 01 800a 807a 3838 00 $5 00"
    #                     linear M    B    exponents nominal and ranges thresholds   hysteresis reserved
    sensor_record 01 "$key 00    0100 0000 00 00     00 19 28 0a ff 00  322d2a000000 0202       000000" "$6"
}
