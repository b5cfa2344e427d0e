package android.os;

/** Test stand-in: the saved state an activity is created with. */
public class Bundle {}
