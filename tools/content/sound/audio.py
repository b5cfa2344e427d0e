"""Small audio helpers shared by the recipes: WAV files as arrays, sox and lame calls."""

import subprocess
import wave

import numpy as np

RATE = 44100
# Encoder settings: music in stereo at a higher rate than the short mono effects and voices.
MUSIC_LAME = ("-m", "j", "-b", "160")
SHORT_LAME = ("-m", "m", "-b", "80")


def run(*command, stdin=None):
    """Runs a tool and fails loudly with its own message when it fails."""
    done = subprocess.run(command, input=stdin, capture_output=True)
    if done.returncode != 0:
        raise RuntimeError(f"{command[0]} failed: {done.stderr.decode(errors='replace').strip()}")
    return done.stdout


def read_wav(path, mono=True):
    """(float samples in -1..1, sample rate) of a 16-bit WAV file: mono, or n x channels."""
    with wave.open(path, "rb") as w:
        rate, channels, frames = w.getframerate(), w.getnchannels(), w.getnframes()
        data = np.frombuffer(w.readframes(frames), dtype="<i2").astype(np.float64) / 32768.0
    data = data.reshape(-1, channels)
    return (data.mean(axis=1) if mono else data), rate


def write_wav(path, samples, rate=RATE):
    """Writes float samples (n, or n x 2 for stereo) as 16-bit PCM."""
    samples = np.asarray(samples, dtype=np.float64)
    channels = 1 if samples.ndim == 1 else samples.shape[1]
    pcm = np.clip(np.round(samples * 32767.0), -32768, 32767).astype("<i2")
    with wave.open(path, "wb") as w:
        w.setnchannels(channels)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(pcm.tobytes())


def encode_mp3(wav_path, mp3_path, settings):
    """Encodes with lame, which records its delay and padding so the decoder can drop them."""
    run("lame", "--quiet", "--noreplaygain", *settings, wav_path, mp3_path)


def normalise(samples, peak=0.89):
    top = np.max(np.abs(samples))
    return samples if top == 0 else samples * (peak / top)
