"""A big picture tree, and choosing a folder in the settings window through the shell's dialog.

picture_tree(root) builds the tree the catalogue benchmark walks: 1,000 folders (10 at the top, 9
below each, 10 below each of those) holding 32,767 empty picture files and as many other files,
dealt round the folders in turn. It is made once and reused (a ".complete" file marks it).

choose_folder(session, window, folder) opens the folder dialog from the settings window, walks its
tree to `folder` (a folder straight below /tmp, so a few keys reach it) and presses its OK key;
it returns time.monotonic() just before that key, when the walk is about to start, and the
dialog's Window.
"""
import pathlib
import time

from .processes import wait_until

CAPTION = "○　ヴァントール　○"
FOLDERS, PICTURES = 1000, 32767
PICTURE_ENDINGS = (".jpg", ".gif", ".bmp", ".jpeg", ".wmf")
OTHER_ENDINGS = (".txt", ".doc", ".mp3", ".pdf", ".ini")


def picture_tree(root):
    root = pathlib.Path(root)
    if (root / ".complete").exists():
        return root
    folders = []
    for a in range(10):
        top = root / ("top%d" % a)
        folders.append(top)
        for b in range(9):
            mid = top / ("mid%d" % b)
            folders.append(mid)
            folders.extend(mid / ("leaf%d" % c) for c in range(10))
    for f in folders:
        f.mkdir(parents=True, exist_ok=True)
    for i in range(PICTURES):
        folder = folders[i % FOLDERS]
        (folder / ("photo%d%s" % (i, PICTURE_ENDINGS[i % 5]))).touch()
        (folder / ("note%d%s" % (i, OTHER_ENDINGS[i % 5]))).touch()
    (root / ".complete").touch()
    return root


def _wait_still(session, rect, timeout=10.0):
    shot = session.screenshot()
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        time.sleep(0.25)
        again = session.screenshot()
        if again.crop(rect).tobytes() == shot.crop(rect).tobytes():
            return
        shot = again


def choose_folder(session, window, folder):
    folder = pathlib.Path(folder)
    if folder.parent != pathlib.Path("/tmp"):
        raise ValueError("the dialog is walked to folders straight below /tmp, not %s" % folder)
    button = window.child(text="ﾌｫﾙﾀﾞで指定")
    session.click(*button.center)
    dialog = wait_until(lambda: [w for w in session.visible_windows()
                                 if w.caption != CAPTION and w.child(class_name="SysTreeView32")], 20, 0.2)
    if not dialog:
        raise RuntimeError("no folder dialog: %r" % [w.caption for w in session.visible_windows()])
    _wait_still(session, dialog[0].rect)  # the tree filled and painted before keys go to it
    session.click(*dialog[0].child(class_name="SysTreeView32").center)
    for key in ("Home", "Down", "Right"):  # the desktop, then its "/" entry, opened
        session.key(key)
        time.sleep(0.4)
    for name in ("tmp", folder.name):
        session.xdotool("type", "--delay", "120", name)
        time.sleep(0.6)
        session.key("Right")
        time.sleep(0.6)
    started = time.monotonic()
    session.key("Return")
    return started, dialog[0]
