// The native side of the Android host: finds the host activity when the library is loaded, starts
// the game when the host asks, and answers the native method the host calls back.
#include "JniHostBridge.h"

#include "app/AppDelegate.h"

#include "mk/base/Log.h"
#include "mk/director/Director.h"
#include "mk/events/EventDispatcher.h"

#include <jni.h>

#include <memory>

// The exported names carry the host class (JNI's naming rule), fixed when the library is built.
#define MIMI_JNI_CONCAT_(prefix, method) prefix##method
#define MIMI_JNI_CONCAT(prefix, method) MIMI_JNI_CONCAT_(prefix, method)
#define MIMI_JNI_METHOD(method) MIMI_JNI_CONCAT(MIMI_HOST_JNI_PREFIX, method)

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) {
        return JNI_ERR;
    }
    // Found here, on the loading thread, because only its class loader sees the app's classes.
    jclass hostClass = env->FindClass(MIMI_HOST_CLASS);
    if (!hostClass) {
        env->ExceptionClear();
        mk::logTagged(mk::Log::Priority::ERROR, "host", "host class %s not found", MIMI_HOST_CLASS);
        return JNI_VERSION_1_6;
    }
    mk::JniHostBridge::rememberLoadedHost(vm, hostClass);
    env->DeleteLocalRef(hostClass);
    // In place at once, so that the host's calls work before a platform is installed too.
    mk::HostBridge::set(mk::JniHostBridge::toLoadedHost());
    return JNI_VERSION_1_6;
}

// The host activity's start-up hook (an instance method: it receives the activity), called before
// the engine runs its first frame. The application object lives as long as the process, as the
// activity does.
extern "C" JNIEXPORT void JNICALL MIMI_JNI_METHOD(nativeInit)(JNIEnv*, jobject) {
    mk::logTagged(mk::Log::Priority::DEBUG, "main", "nativeInit");
    static AppDelegate* application = new AppDelegate();
    (void)application;
}

// The host's posting screen has closed. The event is delivered on the main loop, whichever thread
// the host calls from, so listeners always run where the scene graph may be touched.
extern "C" JNIEXPORT void JNICALL MIMI_JNI_METHOD(callbackTwitter)(JNIEnv*, jclass) {
    mk::log("callbackTwitter");
    mk::Director::getInstance()->performInMainThread(
        [] { mk::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("ce_WaitTwitter"); });
}
