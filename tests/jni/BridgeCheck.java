import java.util.Arrays;
import java.util.List;
import org.mimi.app.MimiActivity;

/** Loads the native bridge into a real JVM and checks what reaches the host activity. */
public class BridgeCheck {
    static native void makeHostCalls();

    static native int runFrameCountingEvents();

    static native boolean applicationExists();

    public static void main(String[] args) {
        System.loadLibrary("mimi_jni_probe");
        makeHostCalls();
        List<String> expected = Arrays.asList(
            "launchUrl|https://example.org/耳かき?q=1&r=2",
            "launchUrlEncording|https://line.example.org/R/msg/text/|耳そうじ完了👂✨ #みみ",
            "launchTwitter|耳くそ 1.0kg ゲット！||true",
            "launchFacebook|ふわふわ|第三|false",
            "vibration",
            "launchUrl|a\uFFFDb");
        check(MimiActivity.calls.equals(expected), "host calls\n  got:      " + MimiActivity.calls
                                                       + "\n  expected: " + expected);

        check(runFrameCountingEvents() == 0, "no event before the callback");
        MimiActivity.callbackTwitter();
        check(runFrameCountingEvents() == 1, "the callback's event arrives on the next frame");
        check(runFrameCountingEvents() == 1, "the event arrives once");

        check(!applicationExists(), "no game before the start-up hook");
        new MimiActivity().nativeInit();
        check(applicationExists(), "the start-up hook creates the game's application object");
        System.out.println("bridge check passed");
    }

    static void check(boolean ok, String what) {
        if (!ok) {
            System.err.println("FAILED: " + what);
            System.exit(1);
        }
    }
}
