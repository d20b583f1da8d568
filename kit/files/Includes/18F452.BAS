' 18F452 device module: registers, bits, CONFIG settings and device facts.
' Written by scripts/pic18-device-modules from gputils' p18f452.inc and
' gpasm -s -p18f452; ports, peripherals and the device id from the
' PIC18FXX2 data sheet (DS39564). Run the script again instead of editing.

' device facts
#variable _core = 18
#variable _maxram = 1536
#variable _maxrom = 32768
#variable _ports = 5
#variable _adc = 8
#variable _adres = 10
#variable _eeprom = 256
#variable _eeprom_start = $F00000
#variable _ram_banks = 6
#variable _maxaccess = $80
#variable _accessstart = $0F80
#variable _usart = 1
#variable _usb = 0
#variable _flash_write = 8
#variable _mssp = 1
#variable _device_id = $0420

Module PIC18F452

' special-function registers
System Port PORTA As Byte Volatile Absolute $0F80
System Port PORTB As Byte Volatile Absolute $0F81
System Port PORTC As Byte Volatile Absolute $0F82
System Port PORTD As Byte Volatile Absolute $0F83
System Port PORTE As Byte Volatile Absolute $0F84
System Port LATA As Byte Volatile Absolute $0F89
System Port LATB As Byte Volatile Absolute $0F8A
System Port LATC As Byte Volatile Absolute $0F8B
System Port LATD As Byte Volatile Absolute $0F8C
System Port LATE As Byte Volatile Absolute $0F8D
System DDRA As Byte Volatile Absolute $0F92
System TRISA As Byte Volatile Absolute $0F92
System DDRB As Byte Volatile Absolute $0F93
System TRISB As Byte Volatile Absolute $0F93
System DDRC As Byte Volatile Absolute $0F94
System TRISC As Byte Volatile Absolute $0F94
System DDRD As Byte Volatile Absolute $0F95
System TRISD As Byte Volatile Absolute $0F95
System DDRE As Byte Volatile Absolute $0F96
System TRISE As Byte Volatile Absolute $0F96
System PIE1 As Byte Volatile Absolute $0F9D
System PIR1 As Byte Volatile Absolute $0F9E
System IPR1 As Byte Volatile Absolute $0F9F
System PIE2 As Byte Volatile Absolute $0FA0
System PIR2 As Byte Volatile Absolute $0FA1
System IPR2 As Byte Volatile Absolute $0FA2
System EECON1 As Byte Volatile Absolute $0FA6
System EECON2 As Byte Volatile Absolute $0FA7
System EEDATA As Byte Volatile Absolute $0FA8
System EEADR As Byte Volatile Absolute $0FA9
System RCSTA As Byte Volatile Absolute $0FAB
System TXSTA As Byte Volatile Absolute $0FAC
System TXREG As Byte Volatile Absolute $0FAD
System RCREG As Byte Volatile Absolute $0FAE
System SPBRG As Byte Volatile Absolute $0FAF
System T3CON As Byte Volatile Absolute $0FB1
System TMR3 As Byte Volatile Absolute $0FB2
System TMR3L As Byte Volatile Absolute $0FB2
System TMR3H As Byte Volatile Absolute $0FB3
System CCP2CON As Byte Volatile Absolute $0FBA
System CCPR2 As Byte Volatile Absolute $0FBB
System CCPR2L As Byte Volatile Absolute $0FBB
System CCPR2H As Byte Volatile Absolute $0FBC
System CCP1CON As Byte Volatile Absolute $0FBD
System CCPR1 As Byte Volatile Absolute $0FBE
System CCPR1L As Byte Volatile Absolute $0FBE
System CCPR1H As Byte Volatile Absolute $0FBF
System ADCON1 As Byte Volatile Absolute $0FC1
System ADCON0 As Byte Volatile Absolute $0FC2
System ADRES As Byte Volatile Absolute $0FC3
System ADRESL As Byte Volatile Absolute $0FC3
System ADRESH As Byte Volatile Absolute $0FC4
System SSPCON2 As Byte Volatile Absolute $0FC5
System SSPCON1 As Byte Volatile Absolute $0FC6
System SSPSTAT As Byte Volatile Absolute $0FC7
System SSPADD As Byte Volatile Absolute $0FC8
System SSPBUF As Byte Volatile Absolute $0FC9
System T2CON As Byte Volatile Absolute $0FCA
System PR2 As Byte Volatile Absolute $0FCB
System TMR2 As Byte Volatile Absolute $0FCC
System T1CON As Byte Volatile Absolute $0FCD
System TMR1 As Byte Volatile Absolute $0FCE
System TMR1L As Byte Volatile Absolute $0FCE
System TMR1H As Byte Volatile Absolute $0FCF
System RCON As Byte Volatile Absolute $0FD0
System WDTCON As Byte Volatile Absolute $0FD1
System LVDCON As Byte Volatile Absolute $0FD2
System OSCCON As Byte Volatile Absolute $0FD3
System T0CON As Byte Volatile Absolute $0FD5
System TMR0 As Byte Volatile Absolute $0FD6
System TMR0L As Byte Volatile Absolute $0FD6
System TMR0H As Byte Volatile Absolute $0FD7
System STATUS As Byte Volatile Absolute $0FD8
System FSR2L As Byte Volatile Absolute $0FD9
System FSR2H As Byte Volatile Absolute $0FDA
System PLUSW2 As Byte Volatile Absolute $0FDB
System PREINC2 As Byte Volatile Absolute $0FDC
System POSTDEC2 As Byte Volatile Absolute $0FDD
System POSTINC2 As Byte Volatile Absolute $0FDE
System INDF2 As Byte Volatile Absolute $0FDF
System BSR As Byte Volatile Absolute $0FE0
System FSR1L As Byte Volatile Absolute $0FE1
System FSR1H As Byte Volatile Absolute $0FE2
System PLUSW1 As Byte Volatile Absolute $0FE3
System PREINC1 As Byte Volatile Absolute $0FE4
System POSTDEC1 As Byte Volatile Absolute $0FE5
System POSTINC1 As Byte Volatile Absolute $0FE6
System INDF1 As Byte Volatile Absolute $0FE7
System WREG As Byte Volatile Absolute $0FE8
System FSR0L As Byte Volatile Absolute $0FE9
System FSR0H As Byte Volatile Absolute $0FEA
System PLUSW0 As Byte Volatile Absolute $0FEB
System PREINC0 As Byte Volatile Absolute $0FEC
System POSTDEC0 As Byte Volatile Absolute $0FED
System POSTINC0 As Byte Volatile Absolute $0FEE
System INDF0 As Byte Volatile Absolute $0FEF
System INTCON3 As Byte Volatile Absolute $0FF0
System INTCON2 As Byte Volatile Absolute $0FF1
System INTCON As Byte Volatile Absolute $0FF2
System INTCON1 As Byte Volatile Absolute $0FF2
System PROD As Byte Volatile Absolute $0FF3
System PRODL As Byte Volatile Absolute $0FF3
System PRODH As Byte Volatile Absolute $0FF4
System TABLAT As Byte Volatile Absolute $0FF5
System TBLPTR As Byte Volatile Absolute $0FF6
System TBLPTRL As Byte Volatile Absolute $0FF6
System TBLPTRH As Byte Volatile Absolute $0FF7
System TBLPTRU As Byte Volatile Absolute $0FF8
System PC As Byte Volatile Absolute $0FF9
System PCL As Byte Volatile Absolute $0FF9
System PCLATH As Byte Volatile Absolute $0FFA
System PCLATU As Byte Volatile Absolute $0FFB
System STKPTR As Byte Volatile Absolute $0FFC
System TOS As Byte Volatile Absolute $0FFD
System TOSL As Byte Volatile Absolute $0FFD
System TOSH As Byte Volatile Absolute $0FFE
System TOSU As Byte Volatile Absolute $0FFF

' register bits
Public Dim RA0 As PORTA.0
Public Dim RA1 As PORTA.1
Public Dim RA2 As PORTA.2
Public Dim RA3 As PORTA.3
Public Dim RA4 As PORTA.4
Public Dim RA5 As PORTA.5
Public Dim RA6 As PORTA.6
Public Dim AN0 As PORTA.0
Public Dim AN1 As PORTA.1
Public Dim AN2 As PORTA.2
Public Dim AN3 As PORTA.3
Public Dim AN4 As PORTA.5
Public Dim OSC2 As PORTA.6
Public Dim VREFM As PORTA.2
Public Dim VREFP As PORTA.3
Public Dim T0CKI As PORTA.4
Public Dim SS As PORTA.5
Public Dim CLKO As PORTA.6
Public Dim LVDIN As PORTA.5
Public Dim RB0 As PORTB.0
Public Dim RB1 As PORTB.1
Public Dim RB2 As PORTB.2
Public Dim RB3 As PORTB.3
Public Dim RB4 As PORTB.4
Public Dim RB5 As PORTB.5
Public Dim RB6 As PORTB.6
Public Dim RB7 As PORTB.7
Public Dim INT0 As PORTB.0
Public Dim INT1 As PORTB.1
Public Dim INT2 As PORTB.2
Public Dim CCP2_PORTB As PORTB.3
Public Dim PGM As PORTB.5
Public Dim PGC As PORTB.6
Public Dim PGD As PORTB.7
Public Dim CCP2A As PORTB.3
Public Dim RC0 As PORTC.0
Public Dim RC1 As PORTC.1
Public Dim RC2 As PORTC.2
Public Dim RC3 As PORTC.3
Public Dim RC4 As PORTC.4
Public Dim RC5 As PORTC.5
Public Dim RC6 As PORTC.6
Public Dim RC7 As PORTC.7
Public Dim T1OSO As PORTC.0
Public Dim T1OSI As PORTC.1
Public Dim SCK As PORTC.3
Public Dim SDI As PORTC.4
Public Dim SDO As PORTC.5
Public Dim TX As PORTC.6
Public Dim RX As PORTC.7
Public Dim T1CKI As PORTC.0
Public Dim CCP2_PORTC As PORTC.1
Public Dim CCP1 As PORTC.2
Public Dim SCL As PORTC.3
Public Dim SDA As PORTC.4
Public Dim CK As PORTC.6
Public Dim RD0 As PORTD.0
Public Dim RD1 As PORTD.1
Public Dim RD2 As PORTD.2
Public Dim RD3 As PORTD.3
Public Dim RD4 As PORTD.4
Public Dim RD5 As PORTD.5
Public Dim RD6 As PORTD.6
Public Dim RD7 As PORTD.7
Public Dim PSP0 As PORTD.0
Public Dim PSP1 As PORTD.1
Public Dim PSP2 As PORTD.2
Public Dim PSP3 As PORTD.3
Public Dim PSP4 As PORTD.4
Public Dim PSP5 As PORTD.5
Public Dim PSP6 As PORTD.6
Public Dim PSP7 As PORTD.7
Public Dim RE0 As PORTE.0
Public Dim RE1 As PORTE.1
Public Dim RE2 As PORTE.2
Public Dim AN5 As PORTE.0
Public Dim AN6 As PORTE.1
Public Dim AN7 As PORTE.2
Public Dim CS As PORTE.2
Public Dim LATA0 As LATA.0
Public Dim LATA1 As LATA.1
Public Dim LATA2 As LATA.2
Public Dim LATA3 As LATA.3
Public Dim LATA4 As LATA.4
Public Dim LATA5 As LATA.5
Public Dim LATA6 As LATA.6
Public Dim LATB0 As LATB.0
Public Dim LATB1 As LATB.1
Public Dim LATB2 As LATB.2
Public Dim LATB3 As LATB.3
Public Dim LATB4 As LATB.4
Public Dim LATB5 As LATB.5
Public Dim LATB6 As LATB.6
Public Dim LATB7 As LATB.7
Public Dim LATC0 As LATC.0
Public Dim LATC1 As LATC.1
Public Dim LATC2 As LATC.2
Public Dim LATC3 As LATC.3
Public Dim LATC4 As LATC.4
Public Dim LATC5 As LATC.5
Public Dim LATC6 As LATC.6
Public Dim LATC7 As LATC.7
Public Dim LATD0 As LATD.0
Public Dim LATD1 As LATD.1
Public Dim LATD2 As LATD.2
Public Dim LATD3 As LATD.3
Public Dim LATD4 As LATD.4
Public Dim LATD5 As LATD.5
Public Dim LATD6 As LATD.6
Public Dim LATD7 As LATD.7
Public Dim LATE0 As LATE.0
Public Dim LATE1 As LATE.1
Public Dim LATE2 As LATE.2
Public Dim TRISA0 As TRISA.0
Public Dim TRISA1 As TRISA.1
Public Dim TRISA2 As TRISA.2
Public Dim TRISA3 As TRISA.3
Public Dim TRISA4 As TRISA.4
Public Dim TRISA5 As TRISA.5
Public Dim TRISA6 As TRISA.6
Public Dim CCP2_DDRB As DDRB.3
Public Dim TRISB0 As TRISB.0
Public Dim TRISB1 As TRISB.1
Public Dim TRISB2 As TRISB.2
Public Dim TRISB3 As TRISB.3
Public Dim TRISB4 As TRISB.4
Public Dim TRISB5 As TRISB.5
Public Dim TRISB6 As TRISB.6
Public Dim TRISB7 As TRISB.7
Public Dim CCP2_TRISB As TRISB.3
Public Dim CCP2_DDRC As DDRC.1
Public Dim TRISC0 As TRISC.0
Public Dim TRISC1 As TRISC.1
Public Dim TRISC2 As TRISC.2
Public Dim TRISC3 As TRISC.3
Public Dim TRISC4 As TRISC.4
Public Dim TRISC5 As TRISC.5
Public Dim TRISC6 As TRISC.6
Public Dim TRISC7 As TRISC.7
Public Dim CCP2_TRISC As TRISC.1
Public Dim TRISD0 As TRISD.0
Public Dim TRISD1 As TRISD.1
Public Dim TRISD2 As TRISD.2
Public Dim TRISD3 As TRISD.3
Public Dim TRISD4 As TRISD.4
Public Dim TRISD5 As TRISD.5
Public Dim TRISD6 As TRISD.6
Public Dim TRISD7 As TRISD.7
Public Dim PSPMODE As DDRE.4
Public Dim IBOV As DDRE.5
Public Dim OBF As DDRE.6
Public Dim IBF As DDRE.7
Public Dim TRISE0 As TRISE.0
Public Dim TRISE1 As TRISE.1
Public Dim TRISE2 As TRISE.2
Public Dim TMR1IE As PIE1.0
Public Dim TMR2IE As PIE1.1
Public Dim CCP1IE As PIE1.2
Public Dim SSPIE As PIE1.3
Public Dim TXIE As PIE1.4
Public Dim RCIE As PIE1.5
Public Dim ADIE As PIE1.6
Public Dim PSPIE As PIE1.7
Public Dim TMR1IF As PIR1.0
Public Dim TMR2IF As PIR1.1
Public Dim CCP1IF As PIR1.2
Public Dim SSPIF As PIR1.3
Public Dim TXIF As PIR1.4
Public Dim RCIF As PIR1.5
Public Dim ADIF As PIR1.6
Public Dim PSPIF As PIR1.7
Public Dim TMR1IP As IPR1.0
Public Dim TMR2IP As IPR1.1
Public Dim CCP1IP As IPR1.2
Public Dim SSPIP As IPR1.3
Public Dim TXIP As IPR1.4
Public Dim RCIP As IPR1.5
Public Dim ADIP As IPR1.6
Public Dim PSPIP As IPR1.7
Public Dim CCP2IE As PIE2.0
Public Dim TMR3IE As PIE2.1
Public Dim LVDIE As PIE2.2
Public Dim BCLIE As PIE2.3
Public Dim EEIE As PIE2.4
Public Dim CCP2IF As PIR2.0
Public Dim TMR3IF As PIR2.1
Public Dim LVDIF As PIR2.2
Public Dim BCLIF As PIR2.3
Public Dim EEIF As PIR2.4
Public Dim CCP2IP As IPR2.0
Public Dim TMR3IP As IPR2.1
Public Dim LVDIP As IPR2.2
Public Dim BCLIP As IPR2.3
Public Dim EEIP As IPR2.4
Public Dim RD As EECON1.0
Public Dim WR As EECON1.1
Public Dim WREN As EECON1.2
Public Dim WRERR As EECON1.3
Public Dim FREE As EECON1.4
Public Dim CFGS As EECON1.6
Public Dim EEPGD As EECON1.7
Public Dim RX9D As RCSTA.0
Public Dim OERR As RCSTA.1
Public Dim FERR As RCSTA.2
Public Dim ADDEN As RCSTA.3
Public Dim CREN As RCSTA.4
Public Dim SREN As RCSTA.5
Public Dim RX9 As RCSTA.6
Public Dim SPEN As RCSTA.7
Public Dim RCD8 As RCSTA.0
Public Dim RC8_9 As RCSTA.6
Public Dim NOT_RC8 As RCSTA.6
Public Dim RC9 As RCSTA.6
Public Dim TX9D As TXSTA.0
Public Dim TRMT As TXSTA.1
Public Dim BRGH As TXSTA.2
Public Dim SYNC As TXSTA.4
Public Dim TXEN As TXSTA.5
Public Dim TX9 As TXSTA.6
Public Dim CSRC As TXSTA.7
Public Dim TXD8 As TXSTA.0
Public Dim TX8_9 As TXSTA.6
Public Dim NOT_TX8 As TXSTA.6
Public Dim TMR3ON As T3CON.0
Public Dim TMR3CS As T3CON.1
Public Dim NOT_T3SYNC As T3CON.2
Public Dim T3CCP1 As T3CON.3
Public Dim T3CCP2 As T3CON.6
Public Dim T3SYNC As T3CON.2
Public Dim T3CKPS0 As T3CON.4
Public Dim T3CKPS1 As T3CON.5
Public Dim T3INSYNC As T3CON.2
Public Dim CCP2M0 As CCP2CON.0
Public Dim CCP2M1 As CCP2CON.1
Public Dim CCP2M2 As CCP2CON.2
Public Dim CCP2M3 As CCP2CON.3
Public Dim DC2B0 As CCP2CON.4
Public Dim DC2B1 As CCP2CON.5
Public Dim CCP2Y As CCP2CON.4
Public Dim CCP2X As CCP2CON.5
Public Dim DCCPX As CCP2CON.5
Public Dim CCP1M0 As CCP1CON.0
Public Dim CCP1M1 As CCP1CON.1
Public Dim CCP1M2 As CCP1CON.2
Public Dim CCP1M3 As CCP1CON.3
Public Dim DC1B0 As CCP1CON.4
Public Dim DC1B1 As CCP1CON.5
Public Dim CCP1Y As CCP1CON.4
Public Dim CCP1X As CCP1CON.5
Public Dim ADCS2 As ADCON1.6
Public Dim ADFM As ADCON1.7
Public Dim PCFG0 As ADCON1.0
Public Dim PCFG1 As ADCON1.1
Public Dim PCFG2 As ADCON1.2
Public Dim PCFG3 As ADCON1.3
Public Dim ADON As ADCON0.0
Public Dim GO_NOT_DONE As ADCON0.2
Public Dim GO As ADCON0.2
Public Dim CHS0 As ADCON0.3
Public Dim CHS1 As ADCON0.4
Public Dim CHS2 As ADCON0.5
Public Dim ADCS0 As ADCON0.6
Public Dim ADCS1 As ADCON0.7
Public Dim NOT_DONE As ADCON0.2
Public Dim DONE As ADCON0.2
Public Dim GO_DONE As ADCON0.2
Public Dim SEN As SSPCON2.0
Public Dim RSEN As SSPCON2.1
Public Dim PEN As SSPCON2.2
Public Dim RCEN As SSPCON2.3
Public Dim ACKEN As SSPCON2.4
Public Dim ACKDT As SSPCON2.5
Public Dim ACKSTAT As SSPCON2.6
Public Dim GCEN As SSPCON2.7
Public Dim CKP As SSPCON1.4
Public Dim SSPEN As SSPCON1.5
Public Dim SSPOV As SSPCON1.6
Public Dim WCOL As SSPCON1.7
Public Dim SSPM0 As SSPCON1.0
Public Dim SSPM1 As SSPCON1.1
Public Dim SSPM2 As SSPCON1.2
Public Dim SSPM3 As SSPCON1.3
Public Dim BF As SSPSTAT.0
Public Dim UA As SSPSTAT.1
Public Dim R_NOT_W As SSPSTAT.2
Public Dim S As SSPSTAT.3
Public Dim P As SSPSTAT.4
Public Dim D_NOT_A As SSPSTAT.5
Public Dim CKE As SSPSTAT.6
Public Dim SMP As SSPSTAT.7
Public Dim I2C_READ As SSPSTAT.2
Public Dim I2C_START As SSPSTAT.3
Public Dim I2C_STOP As SSPSTAT.4
Public Dim I2C_DATA As SSPSTAT.5
Public Dim R As SSPSTAT.2
Public Dim D As SSPSTAT.5
Public Dim READ_WRITE As SSPSTAT.2
Public Dim DATA_ADDRESS As SSPSTAT.5
Public Dim NOT_WRITE As SSPSTAT.2
Public Dim NOT_ADDRESS As SSPSTAT.5
Public Dim NOT_W As SSPSTAT.2
Public Dim NOT_A As SSPSTAT.5
Public Dim R_W As SSPSTAT.2
Public Dim D_A As SSPSTAT.5
Public Dim I2C_DAT As SSPSTAT.5
Public Dim TMR2ON As T2CON.2
Public Dim T2CKPS0 As T2CON.0
Public Dim T2CKPS1 As T2CON.1
Public Dim TOUTPS0 As T2CON.3
Public Dim TOUTPS1 As T2CON.4
Public Dim TOUTPS2 As T2CON.5
Public Dim TOUTPS3 As T2CON.6
Public Dim TMR1ON As T1CON.0
Public Dim TMR1CS As T1CON.1
Public Dim NOT_T1SYNC As T1CON.2
Public Dim T1OSCEN As T1CON.3
Public Dim T1SYNC As T1CON.2
Public Dim T1CKPS0 As T1CON.4
Public Dim T1CKPS1 As T1CON.5
Public Dim T1INSYNC As T1CON.2
Public Dim NOT_BOR As RCON.0
Public Dim NOT_POR As RCON.1
Public Dim NOT_PD As RCON.2
Public Dim NOT_TO As RCON.3
Public Dim NOT_RI As RCON.4
Public Dim IPEN As RCON.7
Public Dim POR As RCON.1
Public Dim PD As RCON.2
Public Dim RI As RCON.4
Public Dim NOT_IPEN As RCON.7
Public Dim SWDTEN As WDTCON.0
Public Dim SWDTE As WDTCON.0
Public Dim LVDEN As LVDCON.4
Public Dim IRVST As LVDCON.5
Public Dim LVDL0 As LVDCON.0
Public Dim LVDL1 As LVDCON.1
Public Dim LVDL2 As LVDCON.2
Public Dim LVDL3 As LVDCON.3
Public Dim SCS As OSCCON.0
Public Dim PSA As T0CON.3
Public Dim T0SE As T0CON.4
Public Dim T0CS As T0CON.5
Public Dim T08BIT As T0CON.6
Public Dim TMR0ON As T0CON.7
Public Dim T0PS0 As T0CON.0
Public Dim T0PS1 As T0CON.1
Public Dim T0PS2 As T0CON.2
Public Dim C As STATUS.0
Public Dim DC As STATUS.1
Public Dim Z As STATUS.2
Public Dim OV As STATUS.3
Public Dim N As STATUS.4
Public Dim INT1IF As INTCON3.0
Public Dim INT2IF As INTCON3.1
Public Dim INT1IE As INTCON3.3
Public Dim INT2IE As INTCON3.4
Public Dim INT1IP As INTCON3.6
Public Dim INT2IP As INTCON3.7
Public Dim INT1F As INTCON3.0
Public Dim INT2F As INTCON3.1
Public Dim INT1E As INTCON3.3
Public Dim INT2E As INTCON3.4
Public Dim INT1P As INTCON3.6
Public Dim INT2P As INTCON3.7
Public Dim RBIP As INTCON2.0
Public Dim TMR0IP As INTCON2.2
Public Dim INTEDG2 As INTCON2.4
Public Dim INTEDG1 As INTCON2.5
Public Dim INTEDG0 As INTCON2.6
Public Dim NOT_RBPU As INTCON2.7
Public Dim T0IP As INTCON2.2
Public Dim RBPU As INTCON2.7
Public Dim RBIF As INTCON.0
Public Dim INT0IF As INTCON.1
Public Dim TMR0IF As INTCON.2
Public Dim RBIE As INTCON.3
Public Dim INT0IE As INTCON.4
Public Dim TMR0IE As INTCON.5
Public Dim PEIE_GIEL As INTCON.6
Public Dim GIE_GIEH As INTCON.7
Public Dim INT0F As INTCON.1
Public Dim T0IF As INTCON.2
Public Dim INT0E As INTCON.4
Public Dim T0IE As INTCON.5
Public Dim PEIE As INTCON.6
Public Dim GIE As INTCON.7
Public Dim GIEL As INTCON.6
Public Dim GIEH As INTCON.7
Public Dim STKUNF As STKPTR.6
Public Dim STKFUL As STKPTR.7
Public Dim STKPTR0 As STKPTR.0
Public Dim STKPTR1 As STKPTR.1
Public Dim STKPTR2 As STKPTR.2
Public Dim STKPTR3 As STKPTR.3
Public Dim STKPTR4 As STKPTR.4
Public Dim STKOVF As STKPTR.7
Public Dim SP0 As STKPTR.0
Public Dim SP1 As STKPTR.1
Public Dim SP2 As STKPTR.2
Public Dim SP3 As STKPTR.3
Public Dim SP4 As STKPTR.4

' configuration settings: Config NAME = VALUE writes CONFIG NAME = VALUE
Public Config OSC(OSC) = {LP, XT, HS, RC, EC, ECIO, HSPLL, RCIO}
Public Config OSCS(OSCS) = {ON, OFF}
Public Config PWRT(PWRT) = {ON, OFF}
Public Config BOR(BOR) = {OFF, ON}
Public Config BORV(BORV) = {45, 42, 27, 20}
Public Config WDT(WDT) = {OFF, ON}
Public Config WDTPS(WDTPS) = {1, 2, 4, 8, 16, 32, 64, 128}
Public Config CCP2MUX(CCP2MUX) = {OFF, ON}
Public Config STVR(STVR) = {OFF, ON}
Public Config LVP(LVP) = {OFF, ON}
Public Config DEBUG(DEBUG) = {ON, OFF}
Public Config CP0(CP0) = {ON, OFF}
Public Config CP1(CP1) = {ON, OFF}
Public Config CP2(CP2) = {ON, OFF}
Public Config CP3(CP3) = {ON, OFF}
Public Config CPB(CPB) = {ON, OFF}
Public Config CPD(CPD) = {ON, OFF}
Public Config WRT0(WRT0) = {ON, OFF}
Public Config WRT1(WRT1) = {ON, OFF}
Public Config WRT2(WRT2) = {ON, OFF}
Public Config WRT3(WRT3) = {ON, OFF}
Public Config WRTC(WRTC) = {ON, OFF}
Public Config WRTB(WRTB) = {ON, OFF}
Public Config WRTD(WRTD) = {ON, OFF}
Public Config EBTR0(EBTR0) = {ON, OFF}
Public Config EBTR1(EBTR1) = {ON, OFF}
Public Config EBTR2(EBTR2) = {ON, OFF}
Public Config EBTR3(EBTR3) = {ON, OFF}
Public Config EBTRB(EBTRB) = {ON, OFF}

End Module
