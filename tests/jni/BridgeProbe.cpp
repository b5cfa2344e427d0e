// Native half of the bridge check: makes host calls through the engine's bridge and runs frames,
// so the Java side can see what arrived and when.
#include "mk/director/Application.h"
#include "mk/director/Director.h"
#include "mk/events/EventDispatcher.h"
#include "mk/host/HostBridge.h"

#include <jni.h>

namespace {

using Arg = mk::HostCall::Argument;

int eventsSeen = 0;

void call(const char* method, const char* signature, std::vector<Arg> arguments) {
    mk::HostBridge::get().call({method, signature, std::move(arguments)});
}

} // namespace

extern "C" JNIEXPORT void JNICALL Java_BridgeCheck_makeHostCalls(JNIEnv*, jclass) {
    call("launchUrl", "(Ljava/lang/String;)V", {Arg::ofText("https://example.org/耳かき?q=1&r=2")});
    call("launchUrlEncording", "(Ljava/lang/String;Ljava/lang/String;)V",
         {Arg::ofText("https://line.example.org/R/msg/text/"), Arg::ofText("耳そうじ完了👂✨ #みみ")});
    call("launchTwitter", "(Ljava/lang/String;Ljava/lang/String;Z)V",
         {Arg::ofText("耳くそ 1.0kg ゲット！"), Arg::ofText(""), Arg::ofFlag(true)});
    call("launchFacebook", "(Ljava/lang/String;Ljava/lang/String;Z)V",
         {Arg::ofText("ふわふわ"), Arg::ofText("第三"), Arg::ofFlag(false)});
    call("vibration", "()V", {});
    // Neither reaches the host: an unknown method, and a known one under the wrong signature.
    call("noSuchMethod", "()V", {});
    call("vibration", "(Z)V", {Arg::ofFlag(true)});
    // Bytes that are not UTF-8 still make a valid Java string.
    call("launchUrl", "(Ljava/lang/String;)V",
         {Arg::ofText("a\xff"
                      "b")});
}

extern "C" JNIEXPORT jint JNICALL Java_BridgeCheck_runFrameCountingEvents(JNIEnv*, jclass) {
    static bool listening = false;
    mk::Director* director = mk::Director::getInstance();
    if (!listening) {
        director->getEventDispatcher()->addCustomEventListener("ce_WaitTwitter",
                                                               [](mk::EventCustom*) { ++eventsSeen; });
        listening = true;
    }
    director->mainLoop(1.0f / 60);
    return eventsSeen;
}

extern "C" JNIEXPORT jboolean JNICALL Java_BridgeCheck_applicationExists(JNIEnv*, jclass) {
    return mk::Application::getInstance() ? JNI_TRUE : JNI_FALSE;
}
