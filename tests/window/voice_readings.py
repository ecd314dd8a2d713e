#!/usr/bin/python3
"""Runs every text the window can have a screen reader say through Debian's
default Japanese voice, eSpeak NG's "ja", and fails on any it cannot read in
Japanese: a kanji it says "Chinese letter" for, a sign it says "Japanese
letter" for, a Latin letter it spells in English. eSpeak NG marks each such
switch of language in its phonemes, as in "_:(en)tS'aIni:z(ja)l'et@".

Usage: voice_readings.py PATH_TO_SPOKEN_TEXTS
"""

import re
import subprocess
import sys

# A switch to a language other than Japanese, in eSpeak NG's phoneme output.
_OTHER_LANGUAGE = re.compile(r"\((?!ja\))[a-z]{2,3}(?:-[a-z0-9]+)*\)")


def phonemes(text):
    """The text's phonemes; on the standard input, so that no text is taken
    for an option."""
    return subprocess.run(["espeak-ng", "-v", "ja", "-q", "-x"], input=text, check=True, capture_output=True,
                          text=True, timeout=30).stdout.strip()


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
    unread = []
    for text, where in texts.items():
        read = phonemes(text)
        if not read or _OTHER_LANGUAGE.search(read):
            unread.append(f"{where}: {text!r} is read {read!r}")
    if unread:
        sys.exit("FAIL: eSpeak NG's Japanese voice cannot read these:\n" + "\n".join(unread))
    print(f"eSpeak NG's Japanese voice reads all {len(texts)} texts the window says")
    return 0


if __name__ == "__main__":
    sys.exit(main())
