"""Command line of the harness, used by the CTest fixture around the e2e tests:

    python3 -m vantor_e2e create-prefix PREFIX   makes the run's Wine prefix afresh
    python3 -m vantor_e2e stop-prefix PREFIX     ends that prefix's wineserver
"""
import sys

from .wineprefix import create, prefix_lock, stop_wineserver


def main(argv):
    if len(argv) != 3 or argv[1] not in ("create-prefix", "stop-prefix"):
        print(__doc__, file=sys.stderr)
        return 2
    if argv[1] == "create-prefix":
        create(argv[2])
        print("Wine prefix ready: %s" % argv[2])
    else:
        with prefix_lock(argv[2]):
            stop_wineserver(argv[2])
    return 0


sys.exit(main(sys.argv))
