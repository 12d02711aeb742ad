def emit(commands, forms):
    return {}
