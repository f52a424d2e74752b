#!/usr/bin/env python3
"""Proposes small boards for a level's idea: random layouts kept when the quick model finds that the idea is
the only way through (climb.py holds the proposer; see its docstring). A designer then lays the proposal out
in a level script; `levelcheck` judges it in the real physics.

    tools/levels/propose.py IDEA [--planks 3] [--free 1] [--hidden 1] [--tries 4000] [--seed 1] [--keys 0]
                            [--novice LO,HI] [--show 3]

IDEA is one of: hidden (every win uses a slot that starts under wood), hidden+trap, park (the shortest win
moves some screw twice), order (a third or more of the novice's first moves lose the board), cover (a trap
within three moves), breather, hard.
"""
import climb

if __name__ == "__main__":
    climb.propose()
