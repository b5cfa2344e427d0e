package org.mimi.app;

import java.util.ArrayList;
import java.util.List;

/**
 * Desktop stand-in of the host activity: the same static methods the game calls, recording what
 * arrives instead of opening pages or sharing screens, and the native callback the host calls
 * when its posting screen closes.
 */
public class MimiActivity {
    /** Every call received, as "method|argument|argument…", in order. */
    public static final List<String> calls = new ArrayList<>();

    public static void launchUrl(String url) {
        calls.add("launchUrl|" + url);
    }

    public static void launchUrlEncording(String prefix, String text) {
        calls.add("launchUrlEncording|" + prefix + "|" + text);
    }

    public static void launchTwitter(String text, String second, boolean flag) {
        calls.add("launchTwitter|" + text + "|" + second + "|" + flag);
    }

    public static void launchFacebook(String text, String third, boolean flag) {
        calls.add("launchFacebook|" + text + "|" + third + "|" + flag);
    }

    public static void vibration() {
        calls.add("vibration");
    }

    /** The game's start-up hook, called on the activity before the engine starts: creates the game's application object. */
    public native void nativeInit();

    /** Told by the host when its posting screen has closed. */
    public static native void callbackTwitter();
}
