#pragma once

#include <pthread.h>

#include <cstddef>

/// Has no thread of ours start for as long as it lives, as where the system allows no more: each asks for a
/// stack larger than any machine gives. Threads that ask for a size of their own,
/// as JACK's do, still start.
class NoNewThreads {
public:
    NoNewThreads()
    {
        pthread_getattr_default_np(&m_before);
        pthread_attr_t refusing;
        pthread_attr_init(&refusing);
        pthread_attr_setstacksize(&refusing, std::size_t{1} << 46);
        pthread_setattr_default_np(&refusing);
        pthread_attr_destroy(&refusing);
    }
    NoNewThreads(const NoNewThreads&) = delete;
    NoNewThreads& operator=(const NoNewThreads&) = delete;
    ~NoNewThreads()
    {
        pthread_setattr_default_np(&m_before);
        pthread_attr_destroy(&m_before);
    }

private:
    pthread_attr_t m_before;
};
