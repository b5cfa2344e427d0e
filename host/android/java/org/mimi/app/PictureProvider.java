package org.mimi.app;

import android.content.ContentProvider;
import android.content.ContentValues;
import android.database.Cursor;
import android.database.MatrixCursor;
import android.net.Uri;
import android.os.ParcelFileDescriptor;
import android.provider.OpenableColumns;
import java.io.File;
import java.io.FileNotFoundException;

/**
 * Lends the posting app the pictures the game wrote into the app's internal storage (the
 * collection's screenshot), read-only and by name only, since other apps cannot open that folder.
 */
public class PictureProvider extends ContentProvider {
    static final String AUTHORITY = "org.mimi.app.pictures";

    /** The address under which `picture` is lent, or null when it is not a picture this provider lends. */
    static Uri uriOf(File filesDir, String picture) {
        File file = new File(picture);
        if (!filesDir.equals(file.getParentFile()) || lent(filesDir, file.getName()) == null) {
            return null;
        }
        return Uri.parse("content://" + AUTHORITY + "/" + file.getName());
    }

    @Override
    public boolean onCreate() {
        return true;
    }

    @Override
    public ParcelFileDescriptor openFile(Uri uri, String mode) throws FileNotFoundException {
        File file = "r".equals(mode) ? lent(getContext().getFilesDir(), uri.getLastPathSegment()) : null;
        if (file == null) {
            throw new FileNotFoundException(uri + " is not lent for '" + mode + "'");
        }
        return ParcelFileDescriptor.open(file, ParcelFileDescriptor.MODE_READ_ONLY);
    }

    @Override
    public String getType(Uri uri) {
        return "image/png";
    }

    /** The name and size of a lent picture, which posting apps ask before they open it. */
    @Override
    public Cursor query(Uri uri, String[] projection, String selection, String[] selectionArgs, String sortOrder) {
        File file = lent(getContext().getFilesDir(), uri.getLastPathSegment());
        if (file == null) {
            return null;
        }
        MatrixCursor cursor = new MatrixCursor(new String[] {OpenableColumns.DISPLAY_NAME, OpenableColumns.SIZE});
        cursor.addRow(new Object[] {file.getName(), file.length()});
        return cursor;
    }

    @Override
    public Uri insert(Uri uri, ContentValues values) {
        return null;
    }

    @Override
    public int delete(Uri uri, String selection, String[] selectionArgs) {
        return 0;
    }

    @Override
    public int update(Uri uri, ContentValues values, String selection, String[] selectionArgs) {
        return 0;
    }

    /** A PNG file right inside `filesDir` named `name` (no folder, no way out of it), or null. */
    private static File lent(File filesDir, String name) {
        if (name == null || name.contains("/") || name.startsWith(".") || !name.endsWith(".png")) {
            return null;
        }
        File file = new File(filesDir, name);
        return file.isFile() ? file : null;
    }
}
