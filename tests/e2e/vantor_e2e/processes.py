"""Handles of processes the harness starts; every one is ended by its own pid, never by name.
Each also gets SIGTERM from Linux when the test process dies without cleaning up (a time-out)."""
import ctypes
import os
import signal
import subprocess
import time

_PR_SET_PDEATHSIG = 1
_libc = ctypes.CDLL(None, use_errno=True)


def _end_with_parent():
    _libc.prctl(_PR_SET_PDEATHSIG, int(signal.SIGTERM), 0, 0, 0)


class Process:
    """A started process: `wait(timeout)` gives its exit code or None, `kill()` ends it."""

    def __init__(self, args, env, stdout=None, stderr=None, cwd=None, stdin=subprocess.DEVNULL,
                 pass_fds=()):
        self.args = [str(a) for a in args]
        self._popen = subprocess.Popen(self.args, env=env, stdout=stdout, stderr=stderr, cwd=cwd,
                                       stdin=stdin, pass_fds=pass_fds, preexec_fn=_end_with_parent)
        self.pid = self._popen.pid

    @property
    def stdout(self):
        return self._popen.stdout

    def alive(self):
        return self._popen.poll() is None

    def wait(self, timeout=None):
        """Exit code once it has ended, or None when it still runs after `timeout` seconds."""
        try:
            return self._popen.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            return None

    @property
    def returncode(self):
        return self._popen.poll()

    def kill(self, grace=2.0):
        """SIGTERM, then SIGKILL after `grace` seconds; returns the exit code."""
        if self.alive():
            try:
                os.kill(self.pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
            if self.wait(grace) is None:
                try:
                    os.kill(self.pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass
                self._popen.wait()
        for stream in (self._popen.stdout, self._popen.stderr):
            if stream is not None:
                stream.close()
        return self._popen.returncode

    def __repr__(self):
        return "Process(pid=%d, %r)" % (self.pid, self.args)


def wait_until(predicate, timeout, interval=0.1):
    """Calls `predicate` until it returns something truthy (returned) or `timeout` passes (None)."""
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() >= deadline:
            return None
        time.sleep(interval)
