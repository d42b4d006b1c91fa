"""The rides: one module each, with its sheet, its rig and its hit shape."""
