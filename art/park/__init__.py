"""What stands in the park besides the rides."""
