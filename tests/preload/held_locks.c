/* Preloaded into a test program: a mutex that code in a given address range (a module's code) locks
   on a thread other than the process's first is held for a while once locked, after one byte is
   written to a given pipe. The program forks as the byte comes: the fork lands while a thread of the
   module holds its lock, which a fork from Python hits only by chance. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <pthread.h>
#include <stdint.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

static int (*real_lock)(pthread_mutex_t*);
static uintptr_t code_start, code_end;
static int hold_ms, told_fd = -1;

__attribute__((constructor)) static void find_real_lock(void) {
    real_lock = (int (*)(pthread_mutex_t*))dlsym(RTLD_NEXT, "pthread_mutex_lock");
}

/* From now on, locks taken by code in [start, end) are held `ms` milliseconds, each told to `fd`. */
void hold_locks(uintptr_t start, uintptr_t end, int ms, int fd) {
    hold_ms = ms;
    told_fd = fd;
    __atomic_store_n(&code_start, start, __ATOMIC_SEQ_CST);
    __atomic_store_n(&code_end, end, __ATOMIC_SEQ_CST);
}

int pthread_mutex_lock(pthread_mutex_t* m) {
    /* Read before the call: the lock may be taken by a tail call, whose caller is not the module. */
    uintptr_t caller = (uintptr_t)__builtin_return_address(0);
    int result = real_lock(m);
    if (result == 0 && caller >= __atomic_load_n(&code_start, __ATOMIC_SEQ_CST) &&
        caller < __atomic_load_n(&code_end, __ATOMIC_SEQ_CST) && syscall(SYS_gettid) != getpid()) {
        struct timespec hold = {hold_ms / 1000, (long)(hold_ms % 1000) * 1000000L};
        (void)!write(told_fd, "h", 1);
        nanosleep(&hold, NULL);
    }
    return result;
}
