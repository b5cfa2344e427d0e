package android.os;

/** Test stand-in: what an intent's extra may carry. */
public interface Parcelable {}
