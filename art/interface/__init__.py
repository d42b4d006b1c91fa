"""The interface: heads-up displays, shop, popups, characters and the library's dialogs."""
