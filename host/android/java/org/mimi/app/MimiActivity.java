package org.mimi.app;

import android.content.ActivityNotFoundException;
import android.content.Context;
import android.content.Intent;
import android.net.Uri;
import android.os.Bundle;
import android.os.Vibrator;
import java.io.UnsupportedEncodingException;
import java.net.URLEncoder;
import org.libsdl.app.SDLActivity;

/**
 * The app's one activity: SDL's activity, which owns the surface, the input and the native thread
 * the game runs on, plus the services the game asks of the host through its static methods.
 *
 * The game calls the static methods from its own thread; whatever touches the screen is handed to
 * the UI thread.
 */
public class MimiActivity extends SDLActivity {
    /** How long the phone vibrates when the game asks, in milliseconds. */
    static final long VIBRATION_MS = 100;
    /** Request code of the posting screen, whose closing the game waits for. */
    static final int REQUEST_POST = 1;

    /** Set on the UI thread, read on the game's. */
    private static volatile MimiActivity current;

    /** SDL itself and the game (with SDL's image, font and sound libraries linked in). */
    @Override
    protected String[] getLibraries() {
        return new String[] {"SDL2", "mimi"};
    }

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        super.onCreate(savedInstanceState);
        // SDL has already told the player when the libraries could not be loaded.
        if (mBrokenLibraries) {
            return;
        }
        current = this;
        nativeInit();
    }

    @Override
    protected void onDestroy() {
        if (current == this) {
            current = null;
        }
        super.onDestroy();
    }

    @Override
    protected void onActivityResult(int requestCode, int resultCode, Intent data) {
        super.onActivityResult(requestCode, resultCode, data);
        // Posted or abandoned alike: the game only waits for the screen to go.
        if (requestCode == REQUEST_POST) {
            callbackTwitter();
        }
    }

    /** Opens `url` in the browser. */
    public static void launchUrl(String url) {
        show(new Intent(Intent.ACTION_VIEW, Uri.parse(url)));
    }

    /** Opens `prefix` followed by `text`, encoded to stand in an address's path. */
    public static void launchUrlEncording(String prefix, String text) {
        launchUrl(prefix + encodeForPath(text));
    }

    /**
     * Hands `text`, with the PNG file `picture` of the app's storage when one is named, to a posting
     * screen chosen by the player; the game hears back through {@link #callbackTwitter} when that
     * screen closes. `flag` is not used.
     */
    public static void launchTwitter(String text, String picture, boolean flag) {
        MimiActivity activity = current;
        if (activity == null) {
            return;
        }
        Intent post = textToShare(text);
        Uri lent = picture.isEmpty() ? null : PictureProvider.uriOf(activity.getFilesDir(), picture);
        if (lent != null) {
            post.setType("image/png");
            post.putExtra(Intent.EXTRA_STREAM, lent);
            post.addFlags(Intent.FLAG_GRANT_READ_URI_PERMISSION);
        }
        activity.runOnUiThread(() -> {
            try {
                activity.startActivityForResult(Intent.createChooser(post, null), REQUEST_POST);
            } catch (ActivityNotFoundException nothingToPostWith) {
                // Nothing will close, so the game must not wait for it.
                callbackTwitter();
            }
        });
    }

    /** Hands `text` to a posting screen chosen by the player. `second` and `flag` are not used. */
    public static void launchFacebook(String text, String second, boolean flag) {
        show(Intent.createChooser(textToShare(text), null));
    }

    /** A short buzz. */
    @SuppressWarnings("deprecation") // the one-argument form is the one every version has
    public static void vibration() {
        MimiActivity activity = current;
        if (activity == null) {
            return;
        }
        Vibrator vibrator = (Vibrator) activity.getSystemService(Context.VIBRATOR_SERVICE);
        if (vibrator != null) {
            vibrator.vibrate(VIBRATION_MS);
        }
    }

    /** The game's start-up hook, called on the activity before the game starts: creates the game's application object. */
    public native void nativeInit();

    /** Tells the game that the posting screen has closed. */
    public static native void callbackTwitter();

    static String encodeForPath(String text) {
        try {
            // A path takes %20 for a blank, where a form would take '+'.
            return URLEncoder.encode(text, "UTF-8").replace("+", "%20");
        } catch (UnsupportedEncodingException neverForUtf8) {
            return "";
        }
    }

    private static Intent textToShare(String text) {
        Intent intent = new Intent(Intent.ACTION_SEND);
        intent.setType("text/plain");
        intent.putExtra(Intent.EXTRA_TEXT, text);
        return intent;
    }

    private static void show(Intent intent) {
        MimiActivity activity = current;
        if (activity == null) {
            return;
        }
        activity.runOnUiThread(() -> {
            try {
                activity.startActivity(intent);
            } catch (ActivityNotFoundException nothingToOpenWith) {
                // No browser or posting app on the phone: the game goes on as if it had been shown.
            }
        });
    }
}
