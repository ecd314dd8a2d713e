"""Problem 3, the one the real-window tests play.

Colours are colour numbers 1..4 (red, blue, yellow, green, as the palette
boxes from left to right), in cell order.
"""

SOLUTION = [int(c) for c in "3124" "2431" "4213" "1342"]
# The cells given at set-up, with their colours.
GIVENS = {11: 3, 12: 1, 15: 2}
