package android.content;

/** Test stand-in: only what the host activity asks of a context. */
public abstract class Context {
    public static final String VIBRATOR_SERVICE = "vibrator";

    public abstract Object getSystemService(String name);

    public abstract java.io.File getFilesDir();
}
