"""Settings-file bytes for tests: INI text in Shift_JIS (code page 932) with CRLF line ends,
the encoding the program's settings file always uses."""


def ini_bytes(values, section="Section"):
    """`values` maps key to value (str or int), in order; returns the file's bytes."""
    lines = ["[%s]" % section] + ["%s=%s" % (k, v) for k, v in values.items()]
    return ("\r\n".join(lines) + "\r\n").encode("cp932")


def read_ini(data, section="Section"):
    """The keys of one section of Shift_JIS INI bytes, as a dict of str (later keys win)."""
    values, current = {}, None
    for line in data.decode("cp932").splitlines():
        line = line.strip()
        if line.startswith("[") and line.endswith("]"):
            current = line[1:-1]
        elif current == section and "=" in line:
            key, _, value = line.partition("=")
            values[key.strip()] = value.strip()
    return values
