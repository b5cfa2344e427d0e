#include "app/NativeLink.h"

#include "app/AppSettings.h"
#include "mk/host/HostBridge.h"

#include <string>

namespace {

using Argument = mk::HostCall::Argument;

Argument text(const char* value) {
    return Argument::ofText(value ? value : "");
}

void callHost(const char* method, const char* signature, std::vector<Argument> arguments) {
    mk::HostBridge::get().call({method, signature, std::move(arguments)});
}

} // namespace

void NativeLink::launchUrl(const char* url) {
    callHost("launchUrl", "(Ljava/lang/String;)V", {text(url)});
}

void NativeLink::launchUrlEncording(const char* prefix, const char* message) {
    callHost("launchUrlEncording", "(Ljava/lang/String;Ljava/lang/String;)V", {text(prefix), text(message)});
}

void NativeLink::launchLine(const char* message, bool /*flag*/) {
    std::string prefix = AppSettings::load().linePrefix();
    launchUrlEncording(prefix.c_str(), message);
}

void NativeLink::launchTwitter(const char* message, const char* second, bool flag) {
    callHost("launchTwitter", "(Ljava/lang/String;Ljava/lang/String;Z)V",
             {text(message), text(second), Argument::ofFlag(flag)});
}

void NativeLink::launchFacebook(const char* message, const char* /*second*/, const char* third, bool flag) {
    callHost("launchFacebook", "(Ljava/lang/String;Ljava/lang/String;Z)V",
             {text(message), text(third), Argument::ofFlag(flag)});
}

void NativeLink::vibration() {
    callHost("vibration", "()V", {});
}

const char* NativeLink::CopyClipBoard(const char* message) {
    // The Android host has no such method, so there the call is dropped; the desktop host puts the
    // text on the system clipboard, which the Facebook posting box asks the player to paste from.
    callHost("CopyClipBoard", "(Ljava/lang/String;)V", {text(message)});
    return message;
}
