/*
 * Turns host calls into calls of static Java methods through JNI. The VM and host class are first
 * remembered in two globals, from which a bridge is later made with a global reference of its own.
 * Each call gets the current thread's environment, looks the method up by name and signature,
 * converts the arguments and clears an exception the method throws.
 */
#include "JniHostBridge.h"

#include "mk/base/Log.h"
#include "mk/host/Utf16.h"

#include <vector>

namespace mk {

namespace {

JavaVM* loadedVm = nullptr;
jclass loadedHostClass = nullptr;

// A native thread that does not return to Java keeps its local references until they are deleted,
// so they would pile up from call to call.
void deleteLocalRefs(JNIEnv* env, const std::vector<jstring>& texts) {
    for (jstring text : texts) {
        env->DeleteLocalRef(text);
    }
}
} // namespace

JniHostBridge::JniHostBridge(JavaVM* vm, jclass hostClass) : vm_(vm), hostClass_(nullptr) {
    // Without an environment hostClass_ stays null, and call then does nothing.
    if (JNIEnv* env = environment()) {
        hostClass_ = static_cast<jclass>(env->NewGlobalRef(hostClass));
    }
}

JniHostBridge::~JniHostBridge() {
    if (JNIEnv* env = environment(); env && hostClass_) {
        env->DeleteGlobalRef(hostClass_);
    }
}

void JniHostBridge::rememberLoadedHost(JavaVM* vm, jclass hostClass) {
    JNIEnv* env = nullptr;
    // Unlike environment(), this does not attach the thread: on a detached one nothing is
    // remembered.
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) {
        return;
    }
    // Bridges made earlier hold their own global reference, so they survive the release of this
    // one.
    if (loadedHostClass) {
        env->DeleteGlobalRef(loadedHostClass);
    }
    loadedVm = vm;
    loadedHostClass = static_cast<jclass>(env->NewGlobalRef(hostClass));
}

std::unique_ptr<HostBridge> JniHostBridge::toLoadedHost() {
    if (!loadedVm || !loadedHostClass) {
        return nullptr;
    }
    return std::make_unique<JniHostBridge>(loadedVm, loadedHostClass);
}

JNIEnv* JniHostBridge::environment() const {
    JNIEnv* env = nullptr;
    // A thread the VM does not know has no environment until it is attached; once attached, it is
    // served by GetEnv alone.
    if (vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_EDETACHED) {
        vm_->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr);
    }
    return env;
}

void JniHostBridge::call(const HostCall& call) {
    JNIEnv* env = environment();
    if (!env || !hostClass_) {
        return;
    }
    jmethodID method = env->GetStaticMethodID(hostClass_, call.method.c_str(), call.signature.c_str());
    if (!method) {
        // The failed lookup leaves an exception pending, with which few JNI functions may be
        // called.
        env->ExceptionClear(); // an unknown method is not an error of the game's
        return;
    }
    // Holds one value per argument, in order, and the signature has to match: a text and a flag
    // need (Ljava/lang/String;Z)V.
    std::vector<jvalue> values(call.arguments.size());
    std::vector<jstring> texts;
    for (std::size_t i = 0; i < call.arguments.size(); ++i) {
        const HostCall::Argument& argument = call.arguments[i];
        if (argument.isText) {
            // NewString takes UTF-16. NewStringUTF would expect Java's modified UTF-8, which
            // encodes characters beyond U+FFFF differently.
            std::u16string utf16 = utf8ToUtf16(argument.text);
            jstring text = env->NewString(reinterpret_cast<const jchar*>(utf16.data()),
                                          static_cast<jsize>(utf16.size()));
            if (env->ExceptionCheck()) {
                env->ExceptionClear();
                logTagged(Log::Priority::WARN, "host", "no memory for the text of %s", call.method.c_str());
                // Frees the texts made for earlier arguments; the failed one was not added to the
                // list.
                deleteLocalRefs(env, texts);
                return;
            }
            texts.push_back(text);
            values[i].l = text;
        } else {
            values[i].z = argument.flag ? JNI_TRUE : JNI_FALSE;
        }
    }
    env->CallStaticVoidMethodA(hostClass_, method, values.data());
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        logTagged(Log::Priority::WARN, "host", "host method %s threw an exception", call.method.c_str());
    }
    deleteLocalRefs(env, texts);
}

} // namespace mk
