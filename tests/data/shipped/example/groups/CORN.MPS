NAME          CORN
ENDATA
