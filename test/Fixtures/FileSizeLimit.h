#pragma once

#include <QtCore/QtGlobal>

#include <csignal>
#include <sys/resource.h>

// While it lives, no file this process writes grows past `bytes`: the kernel refuses the
// rest as a full disk would (root ignores permissions, not this), and SIGXFSZ is ignored
// so the write fails instead of ending the process.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(qint64 bytes)
        : _handler(std::signal(SIGXFSZ, SIG_IGN))
    {
        _active = getrlimit(RLIMIT_FSIZE, &_saved) == 0;
        rlimit limited = _saved;
        limited.rlim_cur = rlim_t(bytes);
        _active = _active && setrlimit(RLIMIT_FSIZE, &limited) == 0;
    }
    ~FileSizeLimit()
    {
        if (_active) {
            setrlimit(RLIMIT_FSIZE, &_saved);
        }
        std::signal(SIGXFSZ, _handler);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

    bool active() const { return _active; }

private:
    rlimit _saved{};
    void (*_handler)(int) = nullptr;
    bool _active = false;
};
