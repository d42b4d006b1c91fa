"""The sources of everything Taffyton draws. docs/art.md explains how they are baked."""
