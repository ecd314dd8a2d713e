#!/usr/bin/python3
"""Runs every text the window can have a screen reader say through Debian's
default Japanese voice, eSpeak NG's "ja", and fails on any it cannot read in
Japanese (japanese_voice.py says how that shows).

Usage: voice_readings.py PATH_TO_SPOKEN_TEXTS
"""

import subprocess
import sys

import japanese_voice


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    listed = subprocess.run([sys.argv[1]], check=True, capture_output=True, text=True, timeout=60).stdout
    texts = {}
    for line in listed.splitlines():
        where, _, text = line.partition("\t")
        texts.setdefault(text, where)
    if not texts:
        sys.exit("FAIL: the window gave no text to read")
    unread = japanese_voice.unread(texts)
    if unread:
        sys.exit("FAIL: eSpeak NG's Japanese voice cannot read these:\n" +
                 "\n".join(f"{texts[text]}: {text!r} is read {read!r}" for text, read in unread.items()))
    print(f"eSpeak NG's Japanese voice reads all {len(texts)} texts the window says")
    return 0


if __name__ == "__main__":
    sys.exit(main())
