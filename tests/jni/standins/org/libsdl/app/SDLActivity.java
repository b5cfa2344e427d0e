package org.libsdl.app;

import android.app.Activity;
import android.os.Bundle;

/**
 * Test stand-in of SDL's activity: on a device it loads the libraries of getLibraries() and runs
 * the game's native main; here the test has loaded the library itself.
 */
public class SDLActivity extends Activity {
    public static boolean mBrokenLibraries = false;

    protected String[] getLibraries() {
        return new String[] {"SDL2", "main"};
    }

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        super.onCreate(savedInstanceState);
    }
}
