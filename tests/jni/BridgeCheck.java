import android.database.MatrixCursor;
import android.net.Uri;
import java.io.File;
import java.io.FileNotFoundException;
import java.io.IOException;
import java.nio.file.Files;
import java.util.Arrays;
import java.util.List;
import org.mimi.app.MimiActivity;
import org.mimi.app.PictureProvider;

/**
 * Loads the native bridge into a real JVM beside the host activity (over test stand-ins of the
 * Android classes it builds on) and checks what the game's host calls make the activity do.
 */
public class BridgeCheck {
    static native void makeHostCalls();

    static native int runFrameCountingEvents();

    static native boolean applicationExists();

    public static void main(String[] args) throws IOException {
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

        activity.nothingCanShow = false;
        checkPictures(activity);

        activity.performDestroy();
        int startedBefore = activity.started.size();
        MimiActivity.launchUrl("https://example.org/after");
        MimiActivity.vibration();
        check(activity.started.size() == startedBefore && activity.vibrator.vibrations.size() == 1,
              "calls after the activity is gone are dropped");
        System.out.println("bridge check passed");
    }

    /** The collection's screenshot goes with its post, lent read-only; nothing else of the app's storage is. */
    static void checkPictures(MimiActivity activity) throws IOException {
        File storage = temporary(Files.createTempDirectory("mimi-files").toFile());
        activity.filesDir = storage;
        File shot = temporary(new File(storage, "screenshot_mimi.png"));
        Files.write(shot.toPath(), new byte[] {(byte) 0x89, 'P', 'N', 'G'});
        Files.write(temporary(new File(storage, "Mimi_data_game")).toPath(), new byte[] {'<'});
        activity.started.clear();
        MimiActivity.launchTwitter("耳", shot.getPath(), false);
        File elsewhere =
            temporary(new File(temporary(Files.createTempDirectory("mimi-elsewhere").toFile()), "screenshot_mimi.png"));
        Files.write(elsewhere.toPath(), new byte[] {(byte) 0x89});
        MimiActivity.launchTwitter("耳", elsewhere.getPath(), false);
        MimiActivity.launchTwitter("耳", new File(storage, "missing.png").getPath(), false);
        MimiActivity.launchTwitter("耳", new File(storage, "Mimi_data_game").getPath(), false);
        String textOnly = "CHOOSER[SEND text/plain|耳] for result 1";
        List<String> expected = Arrays.asList(
            "CHOOSER[SEND image/png|耳|stream content://org.mimi.app.pictures/screenshot_mimi.png (may be read)]"
                + " for result 1",
            textOnly, textOnly, textOnly);
        check(activity.started.equals(expected),
              "posts with pictures\n  got:      " + activity.started + "\n  expected: " + expected);

        PictureProvider provider = new PictureProvider();
        provider.attachForTest(activity);
        check(provider.openFile(Uri.parse("content://org.mimi.app.pictures/screenshot_mimi.png"), "r").file.equals(
                  new File(storage, "screenshot_mimi.png")),
              "the provider opens the screenshot");
        MatrixCursor about =
            (MatrixCursor) provider.query(Uri.parse("content://org.mimi.app.pictures/screenshot_mimi.png"), null,
                                          null, null, null);
        check(about != null && about.rows.equals(Arrays.asList(Arrays.asList("screenshot_mimi.png", 4L))),
              "the provider tells the screenshot's name and size");
        check(provider.query(Uri.parse("content://org.mimi.app.pictures/Mimi_data_game"), null, null, null, null)
                  == null,
              "the provider tells nothing of the saves");
        for (String[] refused : new String[][] {{"screenshot_mimi.png", "w"}, {"screenshot_mimi.png", "rw"},
                                                 {"Mimi_data_game", "r"}, {"missing.png", "r"}, {".png", "r"}}) {
            try {
                provider.openFile(Uri.parse("content://org.mimi.app.pictures/" + refused[0]), refused[1]);
                check(false, "the provider lent " + refused[0] + " for '" + refused[1] + "'");
            } catch (FileNotFoundException expectedRefusal) {
                // refused, as it should be
            }
        }
    }

    /** `file`, deleted when the check ends (a folder after what it holds, if made first). */
    static File temporary(File file) {
        file.deleteOnExit();
        return file;
    }

    static void check(boolean ok, String what) {
        if (!ok) {
            System.err.println("FAILED: " + what);
            System.exit(1);
        }
    }
}
