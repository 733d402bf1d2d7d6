"""Windows as the probe sees them: top-level windows with their child controls."""
import json
from dataclasses import dataclass, field


@dataclass
class Control:
    hwnd: int
    class_name: str
    text: str
    rect: tuple  # (left, top, right, bottom) in screen pixels
    visible: bool
    style: int
    exstyle: int
    parent: int
    id: int

    @property
    def center(self):
        return ((self.rect[0] + self.rect[2]) // 2, (self.rect[1] + self.rect[3]) // 2)


@dataclass
class Window:
    hwnd: int
    caption: str
    class_name: str
    rect: tuple  # (left, top, right, bottom) in screen pixels
    visible: bool
    style: int
    exstyle: int
    pid: int      # the Windows process id, not the Linux one
    owner: int
    children: list = field(default_factory=list)

    @property
    def width(self):
        return self.rect[2] - self.rect[0]

    @property
    def height(self):
        return self.rect[3] - self.rect[1]

    @property
    def center(self):
        return ((self.rect[0] + self.rect[2]) // 2, (self.rect[1] + self.rect[3]) // 2)

    def texts(self):
        """Texts of every child control, in the probe's order."""
        return [c.text for c in self.children]

    def child(self, text=None, class_name=None):
        """The first child control with that text and/or class, or None."""
        for c in self.children:
            if (text is None or c.text == text) and (class_name is None or c.class_name == class_name):
                return c
        return None


def _control(item):
    return Control(hwnd=item["hwnd"], class_name=item["class"], text=item["text"],
                   rect=tuple(item["rect"]), visible=item["visible"], style=item["style"],
                   exstyle=item["exstyle"], parent=item["parent"], id=item["id"])


def parse_window_list(text):
    """The probe's JSON output as a list of Window."""
    return [Window(hwnd=item["hwnd"], caption=item["caption"], class_name=item["class"],
                   rect=tuple(item["rect"]), visible=item["visible"], style=item["style"],
                   exstyle=item["exstyle"], pid=item["pid"], owner=item["owner"],
                   children=[_control(c) for c in item["children"]])
            for item in json.loads(text)]
