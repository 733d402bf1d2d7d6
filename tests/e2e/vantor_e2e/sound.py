"""A private PulseAudio server with one null sink, and recordings of that sink's monitor.

The server runs as whatever user the tests run as (root included) with its runtime, state and
config folders inside the session's folder, so sessions side by side never share a server.
A null sink renders nothing while nobody plays into it, which would squeeze the gaps out of a
recording; a silent stream (`pacat` from /dev/zero) therefore plays into it for the whole session.
"""
import os
import signal
import subprocess
import time
import wave

from .processes import Process, wait_until

SINK = "vantor_null"
RATE = 44100
CHANNELS = 2
SILENCE_DB = -90.0
WAV_HEADER_BYTES = 44


class PulseServer:
    def __init__(self, folder):
        self.folder = os.path.abspath(folder)
        self.socket = os.path.join(self.folder, "native")
        for sub in ("run", "state", "config", "home"):
            os.makedirs(os.path.join(self.folder, sub), exist_ok=True)
        env = dict(os.environ)
        env.update({
            "HOME": os.path.join(self.folder, "home"),
            "XDG_RUNTIME_DIR": os.path.join(self.folder, "run"),
            "PULSE_RUNTIME_PATH": os.path.join(self.folder, "run"),
            "PULSE_STATE_PATH": os.path.join(self.folder, "state"),
            "PULSE_CONFIG_PATH": os.path.join(self.folder, "config"),
        })
        env.pop("DISPLAY", None)
        env.pop("PULSE_SERVER", None)
        self._log = open(os.path.join(self.folder, "pulseaudio.log"), "wb")
        self._server = Process(
            ["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--disallow-exit",
             "--use-pid-file=no", "--system=false", "--disable-shm=true", "--log-target=stderr",
             "--load=module-native-protocol-unix socket=%s auth-anonymous=1" % self.socket,
             "--load=module-null-sink sink_name=%s rate=%d channels=%d" % (SINK, RATE, CHANNELS)],
            env=env, stdout=self._log, stderr=subprocess.STDOUT)
        self._keeper = None
        if not wait_until(self._answers, 10.0, 0.1):
            self.stop()
            raise RuntimeError("PulseAudio did not start; see %s" % self._log.name)
        self._keeper = Process(
            ["pacat", "--playback", "--raw", "--format=s16le", "--rate=%d" % RATE,
             "--channels=%d" % CHANNELS, "--latency-msec=20", "--device=" + SINK, "/dev/zero"],
            env=self.client_environment(dict(os.environ)), stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL)

    def client_environment(self, base=None):
        """Variables that send a client's sound to this server (merged into `base` if given)."""
        env = {} if base is None else base
        env["PULSE_SERVER"] = "unix:" + self.socket
        env["PULSE_RUNTIME_PATH"] = os.path.join(self.folder, "run")
        env["PULSE_SINK"] = SINK
        return env

    def _answers(self):
        if not self._server.alive():
            return False
        result = subprocess.run(["pactl", "info"], env=self.client_environment(dict(os.environ)),
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return result.returncode == 0

    def start_recording(self, path):
        """Starts recording the null sink's monitor into the WAV file `path`."""
        return Recorder(self, path)

    def stop(self):
        if self._keeper is not None:
            self._keeper.kill()
        self._server.kill()
        self._log.close()


class Recorder:
    """A running `parec` of the monitor, recording from the moment the constructor returns;
    `stop()` ends it and returns the Recording."""

    def __init__(self, server, path):
        self.path = str(path)
        self._process = Process(
            ["parec", "--device=%s.monitor" % SINK, "--format=s16le", "--rate=%d" % RATE,
             "--channels=%d" % CHANNELS, "--latency-msec=10", "--file-format=wav", self.path],
            env=server.client_environment(dict(os.environ)), stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL)
        # parec needs a moment to connect; what plays before it records would be lost, so the
        # recording counts as started once its first samples are in the file.
        first_samples = WAV_HEADER_BYTES + int(0.02 * RATE) * CHANNELS * 2
        if not wait_until(lambda: self._size() >= first_samples, 10.0, 0.01):
            self._process.kill()
            raise RuntimeError("parec did not start recording %s" % self.path)
        self.started = time.monotonic()  # about where the recording's time 0 lies

    def _size(self):
        try:
            return os.path.getsize(self.path)
        except OSError:
            return 0

    def stop(self):
        if self._process.alive():
            os.kill(self._process.pid, signal.SIGINT)  # parec finishes the WAV header on SIGINT
            if self._process.wait(5) is None:
                self._process.kill()
        return Recording(self.path)


class Recording:
    """A recorded WAV file: `samples` (mono floats in -1..1), `rate`, `duration` and loudness."""

    def __init__(self, path):
        import numpy
        self.path = str(path)
        with wave.open(self.path, "rb") as w:
            self.rate = w.getframerate()
            channels = w.getnchannels()
            frames = w.readframes(w.getnframes())
        data = numpy.frombuffer(frames, dtype="<i2").astype(numpy.float64) / 32768.0
        if channels > 1:
            data = data[: len(data) // channels * channels].reshape(-1, channels).mean(axis=1)
        self.samples = data

    @property
    def duration(self):
        return len(self.samples) / float(self.rate)

    def loudness(self, slice_seconds=0.1):
        """RMS level in dBFS of each consecutive slice (digital silence reads SILENCE_DB)."""
        import numpy
        size = max(1, int(round(slice_seconds * self.rate)))
        levels = []
        for start in range(0, len(self.samples), size):
            chunk = self.samples[start:start + size]
            rms = float(numpy.sqrt(numpy.mean(chunk * chunk))) if len(chunk) else 0.0
            levels.append(max(SILENCE_DB, 20.0 * numpy.log10(rms)) if rms > 0 else SILENCE_DB)
        return levels

    def sound_spans(self, threshold_db=-50.0, slice_seconds=0.05):
        """(start, end) seconds of every stretch whose slices are louder than `threshold_db`."""
        spans, start = [], None
        levels = self.loudness(slice_seconds)
        for i, level in enumerate(levels):
            if level > threshold_db and start is None:
                start = i * slice_seconds
            elif level <= threshold_db and start is not None:
                spans.append((start, i * slice_seconds))
                start = None
        if start is not None:
            spans.append((start, len(levels) * slice_seconds))
        return spans

    def gaps(self, threshold_db=-50.0, slice_seconds=0.05):
        """(start, end) seconds of the quiet stretches between sounds (not before the first or
        after the last)."""
        spans = self.sound_spans(threshold_db, slice_seconds)
        return [(a[1], b[0]) for a, b in zip(spans, spans[1:])]
