package android.net;

import android.os.Parcelable;

/** Test stand-in: an address kept as it was given. */
public class Uri implements Parcelable {
    private final String text;

    private Uri(String text) {
        this.text = text;
    }

    public static Uri parse(String text) {
        return new Uri(text);
    }

    /** What follows the address's last '/', or null when nothing does. */
    public String getLastPathSegment() {
        int slash = text.lastIndexOf('/');
        return slash < 0 || slash == text.length() - 1 ? null : text.substring(slash + 1);
    }

    @Override
    public String toString() {
        return text;
    }
}
