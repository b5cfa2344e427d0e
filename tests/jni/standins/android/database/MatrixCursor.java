package android.database;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

/** Test stand-in: rows kept as lists, read back as one line each. */
public class MatrixCursor implements Cursor {
    public final List<String> columns;
    public final List<List<Object>> rows = new ArrayList<>();

    public MatrixCursor(String[] columnNames) {
        columns = Arrays.asList(columnNames);
    }

    public void addRow(Object[] values) {
        rows.add(Arrays.asList(values));
    }
}
