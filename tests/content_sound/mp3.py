"""Decodes mp3 files with libmpg123, the decoder the desktop game's mixer uses.

libmpg123 drops the encoder's delay and padding that lame records in the file, exactly as the game
hears it, so lengths and loop seams measured here are the ones a player gets.
"""

import ctypes
import ctypes.util

import numpy as np

_MPG123_OK = 0
_MPG123_DONE = -12
_MPG123_NEW_FORMAT = -11
_ENC_SIGNED_16 = 0xD0

_lib = ctypes.CDLL(ctypes.util.find_library("mpg123") or "libmpg123.so.0")
_lib.mpg123_new.restype = ctypes.c_void_p
_lib.mpg123_new.argtypes = [ctypes.c_char_p, ctypes.POINTER(ctypes.c_int)]
_lib.mpg123_open.argtypes = [ctypes.c_void_p, ctypes.c_char_p]
_lib.mpg123_getformat.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_long),
                                  ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int)]
_lib.mpg123_format_none.argtypes = [ctypes.c_void_p]
_lib.mpg123_format.argtypes = [ctypes.c_void_p, ctypes.c_long, ctypes.c_int, ctypes.c_int]
_lib.mpg123_read.argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.c_size_t, ctypes.POINTER(ctypes.c_size_t)]
_lib.mpg123_close.argtypes = [ctypes.c_void_p]
_lib.mpg123_delete.argtypes = [ctypes.c_void_p]
_lib.mpg123_init()


class DecodeError(Exception):
    pass


def decode(path):
    """(samples as float array of shape (n, channels), sample rate) of an mp3 file."""
    error = ctypes.c_int(0)
    handle = _lib.mpg123_new(None, ctypes.byref(error))
    if not handle:
        raise DecodeError(f"mpg123_new failed ({error.value})")
    try:
        if _lib.mpg123_open(handle, path.encode()) != _MPG123_OK:
            raise DecodeError(f"{path}: cannot open")
        rate, channels, encoding = ctypes.c_long(), ctypes.c_int(), ctypes.c_int()
        if _lib.mpg123_getformat(handle, ctypes.byref(rate), ctypes.byref(channels),
                                 ctypes.byref(encoding)) != _MPG123_OK:
            raise DecodeError(f"{path}: not an mp3 stream")
        _lib.mpg123_format_none(handle)
        _lib.mpg123_format(handle, rate.value, channels.value, _ENC_SIGNED_16)
        chunks, buffer, done = [], ctypes.create_string_buffer(1 << 16), ctypes.c_size_t()
        while True:
            status = _lib.mpg123_read(handle, buffer, len(buffer), ctypes.byref(done))
            chunks.append(buffer.raw[:done.value])
            if status == _MPG123_DONE:
                break
            if status not in (_MPG123_OK, _MPG123_NEW_FORMAT):
                raise DecodeError(f"{path}: decoding stopped ({status})")
        _lib.mpg123_close(handle)
    finally:
        _lib.mpg123_delete(handle)
    pcm = np.frombuffer(b"".join(chunks), dtype="<i2").astype(np.float64) / 32768.0
    if len(pcm) == 0:
        raise DecodeError(f"{path}: no audio")
    return pcm.reshape(-1, channels.value), rate.value
