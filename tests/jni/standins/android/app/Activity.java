package android.app;

import android.content.ActivityNotFoundException;
import android.content.Context;
import android.content.Intent;
import android.os.Bundle;
import android.os.Vibrator;
import java.io.File;
import java.util.ArrayList;
import java.util.List;

/**
 * Test stand-in: records what the activity starts instead of showing it, and runs work for the UI
 * thread at once. The perform* methods are how a test plays the system's part.
 */
public class Activity extends Context {
    /** Every intent started, as its one-line form, with " for result N" when a result was asked. */
    public final List<String> started = new ArrayList<>();
    public final Vibrator vibrator = new Vibrator();
    /** The app's internal storage. */
    public File filesDir = new File(System.getProperty("java.io.tmpdir"));
    /** Whether starting anything fails as on a phone with no app that can show it. */
    public boolean nothingCanShow = false;

    public void performCreate(Bundle state) {
        onCreate(state);
    }

    public void performDestroy() {
        onDestroy();
    }

    public void performActivityResult(int requestCode, int resultCode) {
        onActivityResult(requestCode, resultCode, null);
    }

    protected void onCreate(Bundle savedInstanceState) {}

    protected void onDestroy() {}

    protected void onActivityResult(int requestCode, int resultCode, Intent data) {}

    public void startActivity(Intent intent) {
        start(intent.toString());
    }

    public void startActivityForResult(Intent intent, int requestCode) {
        start(intent + " for result " + requestCode);
    }

    public final void runOnUiThread(Runnable action) {
        action.run();
    }

    @Override
    public Object getSystemService(String name) {
        return VIBRATOR_SERVICE.equals(name) ? vibrator : null;
    }

    @Override
    public File getFilesDir() {
        return filesDir;
    }

    private void start(String what) {
        if (nothingCanShow) {
            throw new ActivityNotFoundException(what);
        }
        started.add(what);
    }
}
