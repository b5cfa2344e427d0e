package android.content;

/** Test stand-in: values handed to a content provider. */
public class ContentValues {}
