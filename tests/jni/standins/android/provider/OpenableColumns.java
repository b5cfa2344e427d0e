package android.provider;

/** Test stand-in: the columns every provider of openable files answers. */
public interface OpenableColumns {
    String DISPLAY_NAME = "_display_name";
    String SIZE = "_size";
}
