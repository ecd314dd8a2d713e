#!/usr/bin/python3
"""Reads every text the window has a screen reader say through Open JTalk,
the Japanese voice a Debian 13 player can choose for speech-dispatcher, and
fails on any it pronounces other than as written: a word parsed wrongly
(はつばいちゅう heard as "wa tsuba ichuu", 灰 alone as "hai", yes).

Not a test: Open JTalk's voice is in Debian's contrib, which the tests do
not ask a machine to take. Run it where open-jtalk, open-jtalk-mecab-naist-jdic
and hts-voice-nitech-jp-atr503-m001 are installed, over the test build's list
of spoken texts:

    bench/openjtalk_readings.py build/test/tests/window/spoken_texts

Elsewhere it says what is missing and stops. Each text's pronunciation is
Open JTalk's analysis of it, word by word; the text's own kana, in katakana,
must give the same sounds, a long vowel (コウ, コー) and を (ヲ, オ) taken
either way, and a number as Open JTalk reads it. Accents are not judged.
"""

import os
import shutil
import subprocess
import sys
import tempfile

DICTIONARY = "/var/lib/mecab/dic/open-jtalk/naist-jdic"
VOICE = os.environ.get("OPENJTALK_VOICE", "/usr/share/hts-voice/nitech-jp-atr503-m001/nitech_jp_atr503_m001.htsvoice")

# Kana whose vowel is o or u: a ウ after them is the vowel held long.
_O_OR_U = set("オコソトノホモヨロヲゴゾドボポョォウクスツヌフムユルグズヅブプュゥ")
_PAUSE = "、"


def katakana(text):
    return "".join(chr(ord(c) + 0x60) if "ぁ" <= c <= "ゖ" else c for c in text)


# Open JTalk writes the numbers it reads in kanji, or in full-width figures.
_NUMBER = set("0123456789０１２３４５６７８９〇一二三四五六七八九十百千万")


def as_heard(surface):
    """The sounds kana stand for, a long vowel and を spelled one way
    (Open JTalk itself writes both ギョウ and カイトー)."""
    sounds = []
    for c in katakana(surface).replace("ヲ", "オ"):
        sounds.append("ー" if c == "ウ" and sounds and sounds[-1] in _O_OR_U else c)
    return "".join(sounds)


def analysis(text, folder):
    """Open JTalk's words for text: (surface, pronunciation) pairs."""
    source = os.path.join(folder, "text.txt")
    trace = os.path.join(folder, "trace.txt")
    with open(source, "w", encoding="utf-8") as out:
        out.write(text + "\n")
    subprocess.run(["open_jtalk", "-x", DICTIONARY, "-m", VOICE, "-ot", trace, "-ow", os.devnull, source],
                   check=True, capture_output=True, timeout=60)
    with open(trace, encoding="utf-8") as log:
        result = log.read().split("[Text analysis result]")[1].split("\n\n")[0]
    words = []
    for line in result.strip().splitlines():
        fields = line.split(",")
        if len(fields) > 9 and fields[9] != _PAUSE:
            words.append((fields[0], fields[9].replace("’", "")))
    return words


def misread(text, folder):
    """What Open JTalk says for text, when that is not what the text says."""
    words = analysis(text, folder)
    said = as_heard("".join(pronounced for _, pronounced in words))
    meant = "".join(as_heard(pronounced) if set(surface) <= _NUMBER else as_heard(surface)
                    for surface, pronounced in words)
    return None if said == meant else " ".join(pronounced for _, pronounced in words)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    missing = [what for what, there in (("open_jtalk", shutil.which("open_jtalk")),
                                        (DICTIONARY, os.path.isdir(DICTIONARY)), (VOICE, os.path.isfile(VOICE)))
               if not there]
    if missing:
        print(f"Open JTalk readings not checked: {', '.join(missing)} not installed")
        return 0
    listed = subprocess.run([sys.argv[1]], check=True, capture_output=True, text=True, timeout=60,
                            env=dict(os.environ, QT_QPA_PLATFORM="offscreen")).stdout
    texts = {}
    for line in listed.splitlines():
        where, _, text = line.partition("\t")
        if any("ぁ" <= c <= "ヿ" for c in text):  # what is spoken in Japanese, not a box's figures
            texts.setdefault(text, where)
    wrong = []
    with tempfile.TemporaryDirectory() as folder:
        for text, where in texts.items():
            said = misread(text, folder)
            if said is not None:
                wrong.append(f"{where}: {text!r} is read {said!r}")
    if wrong:
        sys.exit("Open JTalk reads these otherwise than written:\n" + "\n".join(wrong))
    print(f"Open JTalk reads all {len(texts)} Japanese texts the window says as written")
    return 0


if __name__ == "__main__":
    sys.exit(main())
