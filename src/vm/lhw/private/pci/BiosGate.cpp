// The gate has a file to itself so that no call of it is inlined: a program that defines its own is the one called.
#include "vm/lhw/PciBios.h"

int pci_bios_call_survey(PciBiosRegisters*, void*)
{
    return 0;
}
