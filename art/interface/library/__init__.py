"""The sheets of the library's own dialogs, whose lettering is black."""
