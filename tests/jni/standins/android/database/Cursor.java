package android.database;

/** Test stand-in: rows a content provider answers a query with. */
public interface Cursor {}
