import java.util.Arrays;
import java.util.List;
import org.mimi.app.MimiActivity;

/**
 * Loads the native bridge into a real JVM beside the host activity (over test stand-ins of the
 * Android classes it builds on) and checks what the game's host calls make the activity do.
 */
public class BridgeCheck {
    static native void makeHostCalls();

    static native int runFrameCountingEvents();

    static native boolean applicationExists();

    public static void main(String[] args) {
        System.loadLibrary("mimi_jni_probe");

        check(!applicationExists(), "no game before the activity is created");
        MimiActivity activity = new MimiActivity();
        activity.performCreate(null);
        check(applicationExists(), "creating the activity runs the start-up hook, which creates the game");

        makeHostCalls();
        List<String> expected = Arrays.asList(
            "VIEW https://example.org/耳かき?q=1&r=2",
            "VIEW https://line.example.org/R/msg/text/"
                + "%E8%80%B3%E3%81%9D%E3%81%86%E3%81%98%E5%AE%8C%E4%BA%86%F0%9F%91%82%E2%9C%A8%20%23%E3%81%BF%E3%81%BF",
            "CHOOSER[SEND text/plain|耳くそ 1.0kg ゲット！] for result 1",
            "CHOOSER[SEND text/plain|ふわふわ]",
            "VIEW a\uFFFDb");
        check(activity.started.equals(expected),
              "what the activity started\n  got:      " + activity.started + "\n  expected: " + expected);
        check(activity.vibrator.vibrations.equals(Arrays.asList(100L)),
              "one vibration of 100 ms, got " + activity.vibrator.vibrations);

        check(runFrameCountingEvents() == 0, "no event while the posting screen is open");
        activity.performActivityResult(1, 0);
        check(runFrameCountingEvents() == 1, "the posting screen's closing reaches the game on the next frame");
        check(runFrameCountingEvents() == 1, "the event arrives once");
        activity.performActivityResult(7, 0);
        check(runFrameCountingEvents() == 1, "another screen's result is not the posting screen's");

        activity.nothingCanShow = true;
        MimiActivity.launchUrl("https://example.org/");
        MimiActivity.launchTwitter("耳", "", false);
        check(runFrameCountingEvents() == 2, "with nothing to post with, the game stops waiting at once");

        activity.performDestroy();
        activity.nothingCanShow = false;
        MimiActivity.launchUrl("https://example.org/after");
        MimiActivity.vibration();
        check(activity.started.size() == expected.size() && activity.vibrator.vibrations.size() == 1,
              "calls after the activity is gone are dropped");
        System.out.println("bridge check passed");
    }

    static void check(boolean ok, String what) {
        if (!ok) {
            System.err.println("FAILED: " + what);
            System.exit(1);
        }
    }
}
