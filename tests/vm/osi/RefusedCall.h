#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <optional>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <thread>

namespace vex::test {

struct RefusedCall {
    unsigned number;
    /// For an ioctl, the one request that fails.
    std::optional<unsigned> request;
    unsigned error;
};

/// Runs the action while the kernel fails a system call that nothing else can make fail. The refusal cannot be taken
/// back, so it gets a thread of its own.
inline void runWith(RefusedCall call, const std::function<void()>& action)
{
    const unsigned requestMask = call.request ? ~0U : 0;
    sock_filter steps[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, call.number, 0, 4),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[1])),
        BPF_STMT(BPF_ALU | BPF_AND | BPF_K, requestMask),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, call.request.value_or(0), 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | call.error),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    const sock_fprog filter{std::size(steps), steps};

    std::thread([&] {
        ASSERT_EQ(prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0), 0);
        ASSERT_EQ(prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter), 0);
        action();
    }).join();
}

} // namespace vex::test
