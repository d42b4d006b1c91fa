"""The three castles, seven levels each."""
