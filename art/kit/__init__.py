"""What drawings and rigs are made with. Nothing in this package declares an asset."""
