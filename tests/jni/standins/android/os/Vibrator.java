package android.os;

import java.util.ArrayList;
import java.util.List;

/** Test stand-in: records each vibration's length. */
public class Vibrator {
    public final List<Long> vibrations = new ArrayList<>();

    public void vibrate(long milliseconds) {
        vibrations.add(milliseconds);
    }
}
