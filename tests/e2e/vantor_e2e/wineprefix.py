"""The Wine prefix of one test run: made fresh, with Japanese fonts standing in for the ones the
program asks for; and stopping its wineserver at the end of the run (see __main__.py)."""
import contextlib
import fcntl
import os
import shutil
import subprocess
import tempfile

from .config import windows_path, wine_environment

# Names the program and Wine's Japanese dialogs ask for, and the IPA fonts that stand in for them.
FONT_SUBSTITUTES = {
    "ＭＳ Ｐゴシック": "IPAPGothic",
    "MS PGothic": "IPAPGothic",
    "MS UI Gothic": "IPAPGothic",
    "ＭＳ ゴシック": "IPAGothic",
    "MS Gothic": "IPAGothic",
}
FONT_KEYS = (r"HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes",
             r"HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements")
BOOT_TIMEOUT = 300


_held_here = set()


@contextlib.contextmanager
def prefix_lock(prefix):
    """Held by whoever uses the prefix, so two sessions never share one wineserver. Asking for
    it twice in one process is a mistake (two Sessions at once) that would otherwise hang."""
    path = os.path.abspath(str(prefix)).rstrip("/") + ".lock"
    if path in _held_here:
        raise RuntimeError("one Session at a time: the Wine prefix %s is in use by this process" % prefix)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as handle:
        fcntl.flock(handle, fcntl.LOCK_EX)
        _held_here.add(path)
        try:
            yield
        finally:
            _held_here.discard(path)
            fcntl.flock(handle, fcntl.LOCK_UN)


# A program that crashes ends at once, without Wine's crash dialog (the picture decoder's child
# process is made to crash on purpose in a test).
CRASH_DIALOG_KEY = r"HKEY_CURRENT_USER\Software\Wine\WineDbg"


def font_registry_file():
    """A regedit file (UTF-16 with BOM, as regedit wants for non-ASCII names)."""
    lines = ["Windows Registry Editor Version 5.00", ""]
    for key in FONT_KEYS:
        lines.append("[%s]" % key)
        lines += ['"%s"="%s"' % (name, font) for name, font in FONT_SUBSTITUTES.items()]
        lines.append("")
    lines += ["[%s]" % CRASH_DIALOG_KEY, '"ShowCrashDialog"=dword:00000000', ""]
    return ("\r\n".join(lines) + "\r\n").encode("utf-16")


def _run(args, env, timeout=BOOT_TIMEOUT):
    result = subprocess.run(args, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                            timeout=timeout)
    if result.returncode != 0:
        raise RuntimeError("%s failed (%d):\n%s" % (" ".join(args), result.returncode,
                                                    result.stdout.decode("utf-8", "replace")))
    return result


def stop_wineserver(prefix):
    """Ends every Wine process of this prefix (only this one) and waits until they are gone."""
    if not os.path.isdir(prefix):
        return
    env = wine_environment(prefix)
    subprocess.run(["wineserver", "-k"], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    subprocess.run(["wineserver", "-w"], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                   timeout=60)


def create(prefix):
    prefix = os.path.abspath(prefix)
    with prefix_lock(prefix):
        stop_wineserver(prefix)
        shutil.rmtree(prefix, ignore_errors=True)
        os.makedirs(os.path.dirname(prefix), exist_ok=True)
        env = wine_environment(prefix)
        _run(["wineboot", "-i"], env)
        _run(["wineserver", "-w"], env)
        with tempfile.NamedTemporaryFile(suffix=".reg", delete=False) as reg:
            reg.write(font_registry_file())
        try:
            _run(["wine", "regedit", "/S", windows_path(reg.name)], env)
        finally:
            os.unlink(reg.name)
        _run(["wineserver", "-w"], env)
