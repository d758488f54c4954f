#pragma once
// The id of a process that has run and is gone, as a save killed mid-way leaves behind.
#include <sys/wait.h>
#include <unistd.h>

namespace fc::test {

inline long IdOfAFinishedProcess() {
    pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return static_cast<long>(child);
}

}  // namespace fc::test
