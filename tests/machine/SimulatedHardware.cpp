// The ports, device nodes and physical memory of the simulated machine.
#include "tests/machine/SimulatedMachine.h"

#include <algorithm>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace vex::test {
namespace {

constexpr char kMemoryNode[] = "/dev/mem";
// Mappings of the node are checked against this size: offset 0xFFFFF000 with length 0x1000 just
// fits, one byte more is refused.
constexpr std::uint64_t kMemorySize = 4ULL << 30;

// Held per thread, so a grant to one thread lets no other reach a port: each has to call
// raiseIoPrivilege() itself.
thread_local bool threadMayUsePorts = false;

std::uint32_t allOnes(PortWidth width)
{
    // The width counts bits: 8 shifts by 24 and leaves 0xFF, 32 shifts by 0 and leaves every bit.
    // A width of 0 would shift by 32, which is undefined.
    return UINT32_MAX >> (32 - static_cast<int>(width));
}

/// A driver's answer as a system call gives it.
template <typename Result>
Result asSystemCall(Result result)
{
    // Models answer like kernel drivers, with a negative error number: -ENOTTY becomes errno
    // ENOTTY and a result of -1. Zero and above pass through and leave errno alone.
    if (result >= 0)
        return result;
    errno = static_cast<int>(-result);
    return -1;
}

struct stat statusOf(const FileDescriptor& file)
{
    struct stat status {};
    fstat(file.get(), &status);
    return status;
}

} // namespace

void SimulatedMachine::attachPorts(std::uint16_t first, unsigned count, std::shared_ptr<PortModel> model)
{
    const std::lock_guard lock(m_hardwareMutex);
    // New ranges go in front because reachPort() takes the first that fits. This moves the other
    // entries, so a pointer from reachPort() must not be kept beyond the lock.
    m_ports.insert(m_ports.begin(), {{first, count}, std::move(model)});
}

bool SimulatedMachine::raiseIoPrivilege()
{
    // A refused call also takes back what an earlier one granted to this thread.
    threadMayUsePorts = privilege() == Privilege::Root;
    if (!threadMayUsePorts)
        errno = EPERM;
    return threadMayUsePorts;
}

const SimulatedMachine::Ports* SimulatedMachine::reachPort(std::uint16_t port)
{
    // The flag tells that this thread asked, the second test that the privilege was not lowered
    // since.
    if (!threadMayUsePorts || privilege() != Privilege::Root)
        throw std::logic_error("a port was accessed without the privilege");
    // The clock moves before the model is reached, and also for a port without one, so a loop that
    // polls an absent device still meets its deadline. Nothing is traced for it, unlike
    // spendTime().
    m_now = now() + m_portAccessTime;
    // Only the first port of an access counts: with a model at 0x3F8 to 0x3FF, a 16-bit access at
    // 0x3F7 misses it.
    const auto found = std::ranges::find_if(m_ports, [&](const Ports& ports) {
        return ports.range.overlaps({port, 1});
    });
    return found == m_ports.end() ? nullptr : &*found;
}

std::uint32_t SimulatedMachine::readPort(std::uint16_t port, PortWidth width)
{
    const std::lock_guard lock(m_hardwareMutex);
    std::uint32_t value = allOnes(width);
    // The model is given the offset within its range, 5 for port 0x3FD in a range from 0x3F8. The
    // mask cuts its answer to the width: 0x1234 reads as 0x34 through 8 bits.
    if (const Ports* ports = reachPort(port))
        value &= ports->model->read(port - ports->range.first, width);
    trace("in%d %x %x", static_cast<int>(width), port, value);
    return value;
}

void SimulatedMachine::writePort(std::uint16_t port, PortWidth width, std::uint32_t value)
{
    const std::lock_guard lock(m_hardwareMutex);
    value &= allOnes(width);
    // Traced before the model acts, so that a sleep inside the model follows the write that caused
    // it. A read has to be traced afterwards, when its value is known.
    trace("out%d %x %x", static_cast<int>(width), port, value);
    if (const Ports* ports = reachPort(port))
        ports->model->write(port - ports->range.first, width, value);
}

SimulatedMachine::Node& SimulatedMachine::nodeAt(const std::string& path)
{
    // Creates the node on first use, so refuseOpen() and attachDevice() may come in either order.
    // A map never moves its elements, which the pointers in m_nodesByInode rely on.
    Node& node = m_nodes[path];
    node.path = path;
    return node;
}

const SimulatedMachine::Node& SimulatedMachine::nodeOf(const FileDescriptor& device)
{
    // The inode identifies the node whatever number the descriptor has, so a duplicated descriptor
    // works too.
    const auto found = m_nodesByInode.find(statusOf(device).st_ino);
    if (found == m_nodesByInode.end())
        throw std::logic_error("the descriptor is not from this machine's openDevice; if the library keeps it, "
                               "the test needs RUN_IN_OWN_PROCESS");
    return *found->second;
}

void SimulatedMachine::attachDevice(const std::string& path, std::shared_ptr<DeviceModel> model)
{
    const std::lock_guard lock(m_hardwareMutex);
    // openDevice() opens a real file, whose inode then leads to the model. A file that exists
    // keeps its contents.
    if (!hasFile(path))
        writeFile(path, "");
    nodeAt(path).model = std::move(model);
}

void SimulatedMachine::refuseOpen(const std::string& path, int error)
{
    const std::lock_guard lock(m_hardwareMutex);
    nodeAt(path).openError = error;
}

FileDescriptor SimulatedMachine::openDevice(const std::string& path, int flags)
{
    const std::lock_guard lock(m_hardwareMutex);
    const bool writes = (flags & O_ACCMODE) != O_RDONLY;
    trace("open %s %s", path.c_str(), writes ? "rw" : "ro");

    const Node& node = nodeAt(path);
    // A missing file is not denied but left to the open below, which fails for its own reason. A
    // denial takes precedence over the error set by refuseOpen().
    const bool denied = privilege() == Privilege::User && (writes || path.starts_with("/dev/")) && hasFile(path);
    if (denied || node.openError != 0) {
        errno = denied ? EACCES : node.openError;
        return {};
    }
    FileDescriptor device = FileDescriptor::open(pathOf(path), flags);
    // Entered at each open, which replaces an outdated entry when the file system gives a removed
    // file's inode to a new one.
    if (device)
        m_nodesByInode[statusOf(device).st_ino] = &node;
    return device;
}

int SimulatedMachine::controlDevice(const FileDescriptor& device, unsigned long request, void* argument)
{
    // Has to come before nodeOf(), which throws for a descriptor it cannot place. This call leaves
    // no trace.
    if (!device)
        return asSystemCall(-EBADF);
    const std::lock_guard lock(m_hardwareMutex);
    const Node& node = nodeOf(device);
    trace("ioctl %s %lx", node.path.c_str(), request);
    return asSystemCall(node.model ? node.model->control(request, argument) : -ENOTTY);
}

ssize_t SimulatedMachine::readDevice(const FileDescriptor& device, std::span<std::uint8_t> bytes, off_t offset)
{
    const std::lock_guard lock(m_hardwareMutex);
    const Node& node = nodeOf(device);
    trace("read %s %lx %zx", node.path.c_str(), offset, bytes.size());
    // pread() sets errno itself, so only a model's answer needs translating.
    return node.model ? asSystemCall(node.model->read(bytes, offset))
                      : pread(device.get(), bytes.data(), bytes.size(), offset);
}

ssize_t SimulatedMachine::writeDevice(const FileDescriptor& device, std::span<const std::uint8_t> bytes, off_t offset)
{
    const std::lock_guard lock(m_hardwareMutex);
    const Node& node = nodeOf(device);
    trace("write %s %lx %zx", node.path.c_str(), offset, bytes.size());
    return node.model ? asSystemCall(node.model->write(bytes, offset))
                      : pwrite(device.get(), bytes.data(), bytes.size(), offset);
}

bool SimulatedMachine::waitUntilReadable(const FileDescriptor& device, std::chrono::microseconds deadline)
{
    const std::lock_guard lock(m_hardwareMutex);
    const Node& node = nodeOf(device);
    const std::optional<std::chrono::microseconds> readableAt = node.model ? node.model->readableAt() : now();
    // The deadline is a point in time. At 5 ms with a deadline of 10 ms, data due at 7 ms costs 2
    // ms and succeeds; data due at 12 ms, or never, costs 5 ms and fails. With a deadline already
    // past, data that is due by now still counts, and the max() below keeps the clock from running
    // backwards.
    const bool readable = readableAt && *readableAt <= std::max(deadline, now());
    spendTime(m_trace ? "wait " + node.path : "", std::max(readable ? *readableAt : deadline, now()) - now());
    return readable;
}

void SimulatedMachine::writePhysicalMemory(std::uint64_t address, std::string_view bytes)
{
    // patchFile() needs an existing file. One that the test wrote itself keeps its size, and with
    // it the limit that mapDevice() applies.
    if (!hasFile(kMemoryNode)) {
        writeFile(kMemoryNode, "");
        std::filesystem::resize_file(pathOf(kMemoryNode), kMemorySize);
    }
    patchFile(kMemoryNode, address, bytes);
}

void SimulatedMachine::forbidPhysicalMemory(std::uint64_t address, std::uint64_t length)
{
    const std::lock_guard lock(m_hardwareMutex);
    m_forbiddenMemory.push_back({address, length});
}

machine::Mapping SimulatedMachine::mapDevice(const FileDescriptor& device, std::uint64_t offset, std::size_t length)
{
    const std::lock_guard lock(m_hardwareMutex);
    trace("map %s %lx %zx", nodeOf(device).path.c_str(), offset, length);

    // A file maps beyond its last page and faults later, where the memory device refuses at once.
    const std::uint64_t page = getpagesize();
    // Rounded up to whole pages: with pages of 0x1000, a size of 0x1001 gives 0x2000.
    const std::uint64_t end = (statusOf(device).st_size + page - 1) / page * page;
    const auto isTouched = [&](const Range& range) { return range.overlaps({offset, length}); };
    // The offset is compared first so that the subtraction cannot wrap, and the length is compared
    // with the remainder because offset + length could overflow.
    if (offset > end || length > end - offset || std::ranges::any_of(m_forbiddenMemory, isTouched)) {
        errno = EPERM;
        return nullptr;
    }
    // Shared, so that a later writePhysicalMemory() shows through a mapping that exists. An offset
    // off a page boundary or a length of 0 is refused here, by mmap() itself.
    void* bytes = mmap(nullptr, length, PROT_READ, MAP_SHARED, device.get(), static_cast<off_t>(offset));
    return {bytes == MAP_FAILED ? nullptr : static_cast<const std::uint8_t*>(bytes), machine::Unmap{length}};
}

} // namespace vex::test
