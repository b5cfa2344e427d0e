package android.content;

import android.net.Uri;
import android.os.Parcelable;

/** Test stand-in: keeps what the host put in, and reads back as one line to compare. */
public class Intent {
    public static final String ACTION_VIEW = "android.intent.action.VIEW";
    public static final String ACTION_SEND = "android.intent.action.SEND";
    public static final String ACTION_CHOOSER = "android.intent.action.CHOOSER";
    public static final String EXTRA_TEXT = "android.intent.extra.TEXT";
    public static final String EXTRA_STREAM = "android.intent.extra.STREAM";
    public static final int FLAG_GRANT_READ_URI_PERMISSION = 0x00000001;

    private final String action;
    private Uri data;
    private String type;
    private String text;
    private Intent target;
    private Parcelable stream;
    private int flags;

    public Intent(String action) {
        this.action = action;
    }

    public Intent(String action, Uri data) {
        this.action = action;
        this.data = data;
    }

    public static Intent createChooser(Intent target, CharSequence title) {
        Intent chooser = new Intent(ACTION_CHOOSER);
        chooser.target = target;
        return chooser;
    }

    public Intent setType(String type) {
        this.type = type;
        return this;
    }

    public Intent putExtra(String name, Parcelable value) {
        if (EXTRA_STREAM.equals(name)) {
            stream = value;
        }
        return this;
    }

    public Intent addFlags(int flags) {
        this.flags |= flags;
        return this;
    }

    public Intent putExtra(String name, String value) {
        if (EXTRA_TEXT.equals(name)) {
            text = value;
        }
        return this;
    }

    /** "VIEW https://…", "SEND text/plain|the text", "SEND image/png|the text|stream content://… (may be read)", "CHOOSER[SEND …]". */
    @Override
    public String toString() {
        String shortAction = action.substring(action.lastIndexOf('.') + 1);
        if (target != null) {
            return shortAction + "[" + target + "]";
        }
        StringBuilder line = new StringBuilder(shortAction);
        if (data != null) {
            line.append(' ').append(data);
        }
        if (type != null) {
            line.append(' ').append(type);
        }
        if (text != null) {
            line.append('|').append(text);
        }
        if (stream != null) {
            line.append("|stream ").append(stream);
        }
        if ((flags & FLAG_GRANT_READ_URI_PERMISSION) != 0) {
            line.append(" (may be read)");
        }
        return line.toString();
    }
}
