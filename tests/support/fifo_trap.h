// A FIFO planted where the program keeps a file, for tests that it is never waited on: should
// the program block on it, a watchdog opens the FIFO's other end after a while, so that the
// test goes on and fails (sprung()) instead of hanging the suite.
#pragma once

#include <QFile>
#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace testsupport {

class FifoTrap
{
public:
    explicit FifoTrap(const QString &path, std::chrono::seconds patience = std::chrono::seconds(20))
        : m_name(QFile::encodeName(path))
    {
        m_planted = ::mkfifo(m_name.constData(), 0600) == 0;
        // A writer unblocked by the watchdog may find the FIFO closed again.
        std::signal(SIGPIPE, SIG_IGN);
        m_watchdog = std::thread([this, patience] { watch(patience); });
    }
    ~FifoTrap()
    {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        m_watchdog.join();
    }
    FifoTrap(const FifoTrap &) = delete;
    FifoTrap &operator=(const FifoTrap &) = delete;

    bool planted() const { return m_planted; }
    // True once the watchdog had to free something that waited on the FIFO.
    bool sprung() const { return m_sprung; }

private:
    void watch(std::chrono::seconds patience)
    {
        std::unique_lock lock(m_mutex);
        if (m_wake.wait_for(lock, patience, [this] { return m_stop; }))
            return;
        m_sprung = true;
        // Opening both ends frees a blocked open(); closing again ends a blocked read().
        while (!m_stop) {
            lock.unlock();
            const int fd = ::open(m_name.constData(), O_RDWR | O_NONBLOCK);
            char buffer[4096];
            for (int i = 0; i < 5 && fd >= 0; ++i) {
                while (::read(fd, buffer, sizeof buffer) > 0) {
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            if (fd >= 0)
                ::close(fd);
            lock.lock();
            m_wake.wait_for(lock, std::chrono::milliseconds(20), [this] { return m_stop; });
        }
    }

    QByteArray m_name;
    bool m_planted = false;
    std::atomic<bool> m_sprung = false;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stop = false;
    std::thread m_watchdog;
};

} // namespace testsupport
