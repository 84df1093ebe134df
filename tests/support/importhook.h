/*
 * Stands in for one platform function of this test program: while the
 * hook lives, every call that the program (and the code linked into it)
 * makes through its import of the function reaches the replacement, which
 * may call the original. It shows what the platform does only rarely, a
 * short write, a value that grows between two calls, on one thread.
 */
#ifndef QEL_TEST_IMPORTHOOK_H
#define QEL_TEST_IMPORTHOOK_H

#include <windows.h>

class ImportHook {
public:
    /* dll as the program imports it, e.g. "KERNEL32.dll" (any case). */
    ImportHook(const char *dll, const char *function, const void *replacement);
    ~ImportHook();
    ImportHook(const ImportHook &) = delete;
    ImportHook &operator=(const ImportHook &) = delete;

    /* The original function; null when the program does not import it. */
    template <typename Function> Function Original() const
    {
        return reinterpret_cast<Function>(m_original);
    }

private:
    void **m_slot;
    void *m_original;
};

#endif
