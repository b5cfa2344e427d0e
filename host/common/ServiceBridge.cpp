/*
 * Picks a service by the host call's method name and passes on the call's first one or two texts.
 */
#include "ServiceBridge.h"

#include "ShareAddress.h"

void ServiceBridge::call(const mk::HostCall& call) {
    const std::string& first = call.textAt(0);
    const std::string& second = call.textAt(1);
    if (call.method == "launchUrl") {
        open(first);
    } else if (call.method == "launchUrlEncording") {
        // Only the second text is encoded: "a=" and "b c" open "a=b%20c".
        open(first + ShareAddress::percentEncode(second));
    } else if (call.method == "launchTwitter") {
        postTweet(first, second);
    } else if (call.method == "launchFacebook") {
        postToFacebook(first);
    } else if (call.method == "vibration") {
        vibrate();
    } else if (call.method == "CopyClipBoard") {
        copyToClipboard(first);
    }
}
