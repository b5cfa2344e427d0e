#pragma once

#include "mk/host/HostBridge.h"

#include <jni.h>
#include <memory>

namespace mk {

/// The host bridge of the Android build: every call is a static void method of the host activity.
///
/// The class is found once, when the library is loaded, and kept as a global reference: a lookup by
/// name from the engine's own thread would go through the system class loader, which cannot see
/// the app's classes. Methods are looked up per call; a call the class does not have does nothing.
class JniHostBridge : public HostBridge {
public:
    /// `hostClass` is held as a global reference; `vm` must outlive the bridge.
    JniHostBridge(JavaVM* vm, jclass hostClass);
    ~JniHostBridge() override;

    void call(const HostCall& call) override;

    /// Remembers the VM and the host class found when the library was loaded (in JNI_OnLoad, the
    /// one place whose class loader sees the app's classes), for the platform to bridge to later.
    static void rememberLoadedHost(JavaVM* vm, jclass hostClass);
    /// A bridge to the host remembered at load; null when none was.
    static std::unique_ptr<HostBridge> toLoadedHost();

private:
    JNIEnv* environment() const;

    JavaVM* vm_;
    jclass hostClass_;
};

} // namespace mk
