"""Debian's default Japanese voice, eSpeak NG's "ja", as a judge of texts:
whether it reads a text in Japanese, with no kanji it says "Chinese letter"
for, no sign it says "Japanese letter" for and no Latin letter it spells in
English. eSpeak NG marks each such switch of language in its phonemes, as in
"_:(en)tS'aIni:z(ja)l'et@".
"""

import re
import subprocess

# A switch to a language other than Japanese, in eSpeak NG's phoneme output.
_OTHER_LANGUAGE = re.compile(r"\((?!ja\))[a-z]{2,3}(?:-[a-z0-9]+)*\)")


def phonemes(text):
    """The text's phonemes; on the standard input, so that no text is taken
    for an option."""
    return subprocess.run(["espeak-ng", "-v", "ja", "-q", "-x"], input=text, check=True, capture_output=True,
                          text=True, timeout=30).stdout.strip()


def unread(texts):
    """Those of texts the voice does not read in Japanese, each with what it
    reads."""
    found = {}
    for text in dict.fromkeys(texts):
        read = phonemes(text)
        if not read or _OTHER_LANGUAGE.search(read):
            found[text] = read
    return found
