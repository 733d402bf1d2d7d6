"""Where things are and the environment every Wine process gets.

Paths come from the environment that tests/e2e/native.cmake sets for each CTest test; run by
hand, they fall back to the repository's default build folders (see tests/e2e/README.md).
"""
import os
import pathlib

REPO_ROOT = pathlib.Path(__file__).resolve().parents[3]

# Wine's ANSI code page follows the locale: ja_JP gives 932, the code page the program is made for.
WINE_LOCALE = "ja_JP.UTF-8"


def windows_build_dir():
    """The windows build's binary folder (vantor.scr, probe.exe and the other Windows-side tools)."""
    return pathlib.Path(os.environ.get("VANTOR_WINDOWS_BUILD_DIR", REPO_ROOT / "build" / "windows"))


def native_build_dir():
    """Where the native build put its tools (effect_match)."""
    return pathlib.Path(os.environ.get("VANTOR_NATIVE_BUILD_DIR", REPO_ROOT / "build" / "native"))


def wine_prefix():
    """The Wine prefix of this test run, made by `python3 -m vantor_e2e.wineprefix create`."""
    default = REPO_ROOT / "build" / "native" / "e2e" / "wineprefix"
    return pathlib.Path(os.environ.get("VANTOR_E2E_WINEPREFIX", default))


def artifact_dir():
    """A folder where tests may leave screenshots and recordings for a person to look at."""
    default = REPO_ROOT / "build" / "native" / "e2e" / "artifacts"
    return pathlib.Path(os.environ.get("VANTOR_E2E_ARTIFACTS", default))


def wine_environment(prefix, display=None, pulse=None):
    """The environment for Wine processes: our prefix, no Mono/Gecko, no debug chatter, Japanese
    locale; `display` is ":N" or None, `pulse` a PulseServer or None (then audio goes nowhere)."""
    env = dict(os.environ)
    for name in ("WAYLAND_DISPLAY", "WINEARCH", "WINESERVER", "WINELOADER"):
        env.pop(name, None)
    env.update({
        "WINEPREFIX": str(prefix),
        "WINEDEBUG": "-all",
        "WINEDLLOVERRIDES": "mscoree,mshtml=",
        "LANG": WINE_LOCALE,
        "LC_ALL": WINE_LOCALE,
    })
    if display is None:
        env.pop("DISPLAY", None)
    else:
        env["DISPLAY"] = display
    if pulse is None:
        # A socket that does not exist: Wine's sound then fails quietly instead of reaching a
        # sound server that belongs to someone else.
        env["PULSE_SERVER"] = "unix:/nonexistent/vantor-e2e-no-sound"
    else:
        env.update(pulse.client_environment())
    return env


def windows_path(path):
    """The Windows name of a Linux path (Wine maps drive Z: to the root folder)."""
    return "Z:" + os.path.abspath(str(path)).replace("/", "\\")
