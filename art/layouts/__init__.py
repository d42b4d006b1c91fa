"""Rigs that lay out and animate the game's screens."""
