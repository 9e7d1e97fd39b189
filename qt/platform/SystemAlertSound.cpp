#include "SystemAlertSound.h"

#include <QApplication>
#include <QMetaObject>

#include <canberra.h>
#include <dlfcn.h>

namespace {
// libcanberra and the codec libraries it brings are loaded by the worker at
// the first beep, so that a game that never beeps never loads them.
struct Canberra {
    decltype(&ca_context_create) create = nullptr;
    decltype(&ca_context_change_props) changeProps = nullptr;
    decltype(&ca_context_open) open = nullptr;
    decltype(&ca_context_play) play = nullptr;
    decltype(&ca_context_destroy) destroy = nullptr;

    bool load()
    {
        void *library = dlopen("libcanberra.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!library)
            return false;
        create = reinterpret_cast<decltype(create)>(dlsym(library, "ca_context_create"));
        changeProps = reinterpret_cast<decltype(changeProps)>(dlsym(library, "ca_context_change_props"));
        open = reinterpret_cast<decltype(open)>(dlsym(library, "ca_context_open"));
        play = reinterpret_cast<decltype(play)>(dlsym(library, "ca_context_play"));
        destroy = reinterpret_cast<decltype(destroy)>(dlsym(library, "ca_context_destroy"));
        return create && changeProps && open && play && destroy;
    }
};

// ALSA's library writes its complaints (no sound card, no such device) to
// the terminal; the alert then rings the display's bell instead, and they are
// nothing a player needs to read. Its error handler is set to a quiet one
// before libcanberra's ALSA driver first uses it: the library is loaded here
// where it is installed, and the driver then shares this copy.
extern "C" void ignoreAlsaError(const char *, int, const char *, int, const char *, ...) {}

void quietenAlsa()
{
    using Handler = void (*)(const char *, int, const char *, int, const char *, ...);
    void *alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa)
        return;  // no ALSA, no complaints
    if (const auto setHandler = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler")))
        setHandler(ignoreAlsaError);
}

// Beeps that arrive while earlier ones still wait are dropped beyond this.
constexpr std::size_t MaxPending = 2;

void ringDisplayBell()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, [] { QApplication::beep(); }, Qt::QueuedConnection);
}
}  // namespace

const char *SystemAlertSound::soundNameFor(unsigned type)
{
    switch (type & 0x70u) {
    case 0x10: return "dialog-error";
    case 0x20: return "dialog-question";
    case 0x30: return "dialog-warning";
    case 0x40: return "dialog-information";
    default: return "bell";
    }
}

SystemAlertSound::~SystemAlertSound()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable())
        worker_.join();
}

void SystemAlertSound::MessageBeep(AlertType type)
{
    {
        std::lock_guard lock(mutex_);
        if (!worker_.joinable())
            worker_ = std::thread(&SystemAlertSound::run, this);
        if (pending_.size() >= MaxPending)
            return;
        pending_.push_back(static_cast<unsigned>(type));
    }
    wake_.notify_one();
}

void SystemAlertSound::run()
{
    quietenAlsa();
    Canberra canberra;
    ca_context *context = nullptr;
    const bool usable = canberra.load() && canberra.create(&context) == CA_SUCCESS
                        && canberra.changeProps(context, CA_PROP_APPLICATION_NAME, "Project1",
                                                CA_PROP_APPLICATION_ID, "Project1", nullptr)
                               == CA_SUCCESS
                        && canberra.open(context) == CA_SUCCESS;
    for (;;) {
        unsigned type = 0;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !pending_.empty(); });
            if (stopping_)
                break;
            type = pending_.front();
            pending_.pop_front();
        }
        const bool played =
            usable
            && canberra.play(context, 0, CA_PROP_EVENT_ID, soundNameFor(type),
                             CA_PROP_EVENT_DESCRIPTION, "Alert", nullptr)
                   == CA_SUCCESS;
        if (!played)
            ringDisplayBell();
    }
    if (context)
        canberra.destroy(context);
}

AlertSound &systemAlertSound()
{
    static SystemAlertSound sound;
    return sound;
}
